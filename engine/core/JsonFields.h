#pragma once
// Field visitors over JSON: read component fields from a JSON object, write them to one.
// Reference fields are strings resolved by a caller-supplied resolver (see Templates.h).
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"

namespace engine {

// Applies the values found in a JSON object onto fields; missing keys keep their values.
// Each bad value is logged once as "<source>: <path>: <problem>" and skipped.
class JsonFieldReader final : public FieldVisitor {
  public:
    // Resolves a reference string; returns false when it cannot (the reader logs it).
    using RefResolver = std::function<bool(const std::string& text, RefBase& ref)>;

    // The reader keeps a pointer to `object`: it must outlive the reader.
    JsonFieldReader(const nlohmann::json& object, std::string source, RefResolver resolver = {});
    JsonFieldReader(nlohmann::json&&, std::string, RefResolver = {}) = delete;
    int errors() const { return errors_; }

    // Numbers from data are finite and no larger than this: beyond it a value is a typo or an
    // attack, and it would overflow once it reaches the physics (sizes squared, positions summed).
    static constexpr double MaxMagnitude = 1e7;
    // `j` as a float within MaxMagnitude; false (out untouched) otherwise.
    static bool ReadNumber(const nlohmann::json& j, float& out);

    void Field(std::string_view name, bool& v) override;
    void Field(std::string_view name, int& v) override;
    void Field(std::string_view name, float& v) override;
    void Field(std::string_view name, std::string& v) override;
    void Field(std::string_view name, Vector2& v) override;
    void Field(std::string_view name, Vector3& v) override;
    void Field(std::string_view name, Color& v) override;
    void Field(std::string_view name, RefBase& v) override;
    bool BeginList(std::string_view name, size_t& size) override;
    void BeginElement(size_t index) override;
    void EndElement() override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

  private:
    const nlohmann::json* Lookup(std::string_view name);
    void Error(std::string_view name, const std::string& problem);
    std::string Path(std::string_view name) const;

    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::string base;  // for lists: the list's own path, to which "[i]" is added
    };
    std::vector<Frame> stack_;
    const nlohmann::json* element_ = nullptr;  // the current list element, read by the unnamed field
    std::string source_;
    RefResolver resolver_;
    int errors_ = 0;
};

// Writes fields into a JSON object (for debugging and scenario reports).
// References are written as the referenced object's name (or null).
class JsonFieldWriter final : public FieldVisitor {
  public:
    JsonFieldWriter();
    const nlohmann::json& result() const { return root_; }

    void Field(std::string_view name, bool& v) override { Put(name, v); }
    void Field(std::string_view name, int& v) override { Put(name, v); }
    void Field(std::string_view name, float& v) override { Put(name, v); }
    void Field(std::string_view name, std::string& v) override { Put(name, v); }
    void Field(std::string_view name, Vector2& v) override { Put(name, nlohmann::json::array({v.x, v.y})); }
    void Field(std::string_view name, Vector3& v) override {
        Put(name, nlohmann::json::array({v.x, v.y, v.z}));
    }
    void Field(std::string_view name, Color& v) override {
        Put(name, nlohmann::json::array({v.r, v.g, v.b, v.a}));
    }
    void Field(std::string_view name, RefBase& v) override;
    bool BeginList(std::string_view name, size_t& size) override;
    void BeginElement(size_t index) override {}
    void EndElement() override {}
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

  private:
    void Put(std::string_view name, nlohmann::json value);
    nlohmann::json root_;
    std::vector<nlohmann::json*> stack_;
};

// Dumps a component's fields as JSON.
class Component;
nlohmann::json DumpFields(Component& component);

}  // namespace engine
