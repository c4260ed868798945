#pragma once
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/struct_members.h"
#include "record/array.h"
#include "record/matrix.h"

// A cheap fingerprint of a process-wide state struct: one number per named
// field. Two fingerprints tell which fields changed between them; a change
// a fingerprint misses is possible (a large table is read only in part, a
// function only by its type), a fingerprint that changes always means a
// change.
namespace vesdra::test {

namespace fingerprint {

inline std::size_t Mix(std::size_t h, std::size_t v)
{
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

// Contiguous plain data: whole when small, else its size, where it lies and
// its first and last elements.
template <typename T> std::size_t OfPlain(const T* data, std::size_t n)
{
    constexpr std::size_t kWhole = 1 << 16;
    constexpr std::size_t kEnds = 256;
    std::size_t h = Mix(n, 0);
    if (n == 0)
        return h;
    if (n <= kWhole)
        return Mix(h, qHashBits(data, n * sizeof(T)));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(data));
    h = Mix(h, qHashBits(data, kEnds * sizeof(T)));
    return Mix(h, qHashBits(data + n - kEnds, kEnds * sizeof(T)));
}

template <typename T> std::size_t Of(const T& v);

template <typename T> std::size_t OfRange(const T* data, std::size_t n)
{
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return OfPlain(data, n);
    } else {
        std::size_t h = Mix(n, 1);
        for (std::size_t i = 0; i < n; ++i)
            h = Mix(h, Of(data[i]));
        return h;
    }
}

template <typename T> struct Hasher {
    static std::size_t Get(const T& v)
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            return OfPlain(&v, 1);
        else
            return static_cast<std::size_t>(qHash(v));
    }
};
template <typename T> struct Hasher<std::vector<T>> {
    static std::size_t Get(const std::vector<T>& v) { return OfRange(v.data(), v.size()); }
};
template <typename T, std::size_t N> struct Hasher<std::array<T, N>> {
    static std::size_t Get(const std::array<T, N>& v) { return OfRange(v.data(), N); }
};
template <typename T> struct Hasher<Array<T>> {
    static std::size_t Get(const Array<T>& v)
    {
        return OfRange(v.Data(), static_cast<std::size_t>(v.Size()));
    }
};
template <typename T> struct Hasher<Matrix<T>> {
    static std::size_t Get(const Matrix<T>& m)
    {
        return Mix(
            Mix(static_cast<std::size_t>(m.Rows()), static_cast<std::size_t>(m.Cols())),
            OfRange(m.Data(), static_cast<std::size_t>(m.Rows()) * static_cast<std::size_t>(m.Cols())));
    }
};
template <typename T> struct Hasher<std::optional<T>> {
    static std::size_t Get(const std::optional<T>& v) { return v ? Mix(1, Of(*v)) : 0; }
};
template <typename T> struct Hasher<std::shared_ptr<T>> {
    static std::size_t Get(const std::shared_ptr<T>& p) { return reinterpret_cast<std::uintptr_t>(p.get()); }
};
template <typename T> struct Hasher<QPointer<T>> {
    static std::size_t Get(const QPointer<T>& p) { return reinterpret_cast<std::uintptr_t>(p.data()); }
};
template <typename T> struct Hasher<T*> {
    static std::size_t Get(T* p) { return reinterpret_cast<std::uintptr_t>(p); }
};
// A function only by whether it is set and the type of what it holds: a
// seam a test replaced and left holds a function of the test's own.
template <typename R, typename... A> struct Hasher<std::function<R(A...)>> {
    static std::size_t Get(const std::function<R(A...)>& f)
    {
        return f ? Mix(1, f.target_type().hash_code()) : 0;
    }
};

template <typename T> std::size_t Of(const T& v)
{
    return Hasher<std::remove_cv_t<T>>::Get(v);
}

} // namespace fingerprint

class StateFingerprint
{
public:
    template <typename T> StateFingerprint& Add(const QString& field, const T& value)
    {
        fields_.emplace_back(field, fingerprint::Of(value));
        return *this;
    }

    // Every member of `s`, each one listed (Field, Part or Exempt below): a
    // list that misses a member of the struct, or names one it no longer
    // has, does not compile (ExactMembers). Fingerprints the fields, in list
    // order.
    template <typename T, typename... M> StateFingerprint& Members(const T& s, const M&... members)
    {
        static_assert((std::is_same_v<typename M::Struct, T> && ...), "a member of another struct is listed");
        ExactMembers<sizeof...(M)>(s);
        (members.AddTo(*this, s), ...);
        return *this;
    }

    // The names of the fields, in the order added.
    [[nodiscard]] QStringList Names() const
    {
        QStringList names;
        for (const auto& field : fields_)
            names << field.first;
        return names;
    }

    // The fields whose fingerprint differs from `before`'s.
    [[nodiscard]] QStringList ChangedFrom(const StateFingerprint& before) const
    {
        QStringList changed;
        for (std::size_t i = 0; i < fields_.size(); ++i)
            if (i >= before.fields_.size() || before.fields_[i] != fields_[i])
                changed << fields_[i].first;
        return changed;
    }

private:
    std::vector<std::pair<QString, std::size_t>> fields_;
};

// A member fingerprinted under `name`: as it stands, or what `view` makes
// of it (a part of it that tells enough, cheaply).
template <typename T, typename V, typename View> struct FieldOf {
    using Struct = T;
    const char* Name;
    V T::*Member;
    View Viewed;
    void AddTo(StateFingerprint& f, const T& s) const { f.Add(QString::fromLatin1(Name), Viewed(s.*Member)); }
};
template <typename T, typename V, typename View>
[[nodiscard]] FieldOf<T, V, View> Field(const char* name, V T::*member, View view)
{
    return {name, member, std::move(view)};
}
template <typename T, typename V> [[nodiscard]] auto Field(const char* name, V T::*member)
{
    return Field(name, member, [](const V& v) -> const V& { return v; });
}

// A member that is itself a struct of fields, each listed in turn.
template <typename T, typename V, typename... M> struct PartOf {
    using Struct = T;
    V T::*Member;
    std::tuple<M...> Inner;
    void AddTo(StateFingerprint& f, const T& s) const
    {
        std::apply([&](const M&... inner) { f.Members(s.*Member, inner...); }, Inner);
    }
};
template <typename T, typename V, typename... M>
[[nodiscard]] PartOf<T, V, M...> Part(V T::*member, M... inner)
{
    return {member, {std::move(inner)...}};
}

// A member the guard leaves alone, named so that the list still covers the
// struct; where it is used, a comment says why it may change.
template <typename T, typename V> struct ExemptOf {
    using Struct = T;
    V T::*Member;
    void AddTo(StateFingerprint&, const T&) const {}
};
template <typename T, typename V> [[nodiscard]] ExemptOf<T, V> Exempt(V T::*member)
{
    return {member};
}

} // namespace vesdra::test
