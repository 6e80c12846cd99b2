#pragma once
// Editable fields of components, declared once per class:
//
//   void Fields(FieldVisitor& v) override {
//       SR_FIELD(v, speed);
//       SR_FIELD(v, target);
//   }
//
// The same list loads templates and scenes from JSON, remaps references when a template is
// copied, and dumps state for debugging and scenario reports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, bool& v) = 0;
    virtual void Field(std::string_view name, int& v) = 0;
    virtual void Field(std::string_view name, float& v) = 0;
    virtual void Field(std::string_view name, std::string& v) = 0;
    virtual void Field(std::string_view name, Vector2& v) = 0;
    virtual void Field(std::string_view name, Vector3& v) = 0;
    virtual void Field(std::string_view name, Color& v) = 0;
    virtual void Field(std::string_view name, RefBase& v) = 0;
    // Lists: the visitor may change `size` (a loader sets it from the data); return false to skip.
    virtual bool BeginList(std::string_view name, size_t& size) = 0;
    virtual void BeginElement(size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
    // Nested records (plain structs with their own Fields); return false to skip.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
};

// A visitor that ignores everything but references (used for remapping and for walks).
class RefOnlyVisitor : public FieldVisitor {
  public:
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, Vector2&) override {}
    void Field(std::string_view, Vector3&) override {}
    void Field(std::string_view, Color&) override {}
    bool BeginList(std::string_view, size_t&) override { return true; }
    void BeginElement(size_t) override {}
    void EndElement() override {}
    void EndList() override {}
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

inline void VisitField(FieldVisitor& v, std::string_view name, bool& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, int& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, float& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, std::string& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, Vector2& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, Vector3& x) {
    v.Field(name, x);
}
inline void VisitField(FieldVisitor& v, std::string_view name, Color& x) {
    v.Field(name, x);
}
template <class T>
void VisitField(FieldVisitor& v, std::string_view name, Ref<T>& x) {
    v.Field(name, static_cast<RefBase&>(x));
}
template <class E>
requires std::is_enum_v<E>
void VisitField(FieldVisitor& v, std::string_view name, E& x) {
    int i = static_cast<int>(x);
    v.Field(name, i);
    x = static_cast<E>(i);
}
template <HasFields T>
void VisitField(FieldVisitor& v, std::string_view name, T& record) {
    if (v.BeginRecord(name)) {
        record.Fields(v);
        v.EndRecord();
    }
}
template <class T>
void VisitField(FieldVisitor& v, std::string_view name, std::vector<T>& list) {
    size_t n = list.size();
    if (!v.BeginList(name, n)) return;
    if (n != list.size()) list.resize(n);
    for (size_t i = 0; i < list.size(); ++i) {
        v.BeginElement(i);
        VisitField(v, std::string_view{}, list[i]);
        v.EndElement();
    }
    v.EndList();
}
// Fixed-size arrays keep their size.
template <class T, size_t N>
void VisitField(FieldVisitor& v, std::string_view name, T (&arr)[N]) {
    size_t n = N;
    if (!v.BeginList(name, n)) return;
    for (size_t i = 0; i < N && i < n; ++i) {
        v.BeginElement(i);
        VisitField(v, std::string_view{}, arr[i]);
        v.EndElement();
    }
    v.EndList();
}

}  // namespace engine

#define SR_FIELD(visitor, field) ::engine::VisitField(visitor, #field, field)
#define SR_FIELD_NAMED(visitor, name, field) ::engine::VisitField(visitor, name, field)
