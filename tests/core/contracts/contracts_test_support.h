/*
 * Gives the contract tests short builders for canonical values and helpers that turn written
 * documents or contract failures into strings. A test assembles a tree with the one-letter
 * builders, varies it through With or Without, and passes it to WriteText or WriteFailure. Those
 * two share one writer for the golden fixture registry and use document version 1.
 */
#pragma once

#include "core/contracts/canonical_contract_exception.h"
#include "core/contracts/canonical_contract_registry.h"
#include "core/contracts/canonical_utf8_writer.h"
#include "core/contracts/canonical_value.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ContractsTest {

using namespace Pelloran::Core::Contracts;

inline CanonicalValuePtr S(std::string text) { return CanonicalValue::String(std::move(text)); }
inline CanonicalValuePtr I(int64_t value) { return CanonicalValue::Integer(value); }
inline CanonicalValuePtr B(bool value) { return CanonicalValue::Boolean(value); }
inline CanonicalValuePtr N() { return CanonicalValue::Null(); }
inline CanonicalValuePtr A(std::vector<CanonicalValuePtr> items) { return CanonicalValue::Array(std::move(items)); }
// Keeps the members in the order given, so a test can supply them out of schema order on purpose.
inline CanonicalValuePtr O(std::vector<std::pair<std::string, CanonicalValuePtr>> members) {
    std::vector<CanonicalFieldValue> fields;
    for (auto& [name, value] : members) fields.emplace_back(name, value);
    return CanonicalValue::Object(std::move(fields));
}
inline CanonicalValuePtr Strings(std::initializer_list<const char*> items) {
    std::vector<CanonicalValuePtr> values;
    for (const char* item : items) values.push_back(S(item));
    return A(std::move(values));
}

// An object with one member replaced (or added at the end), or removed when value is null.
inline CanonicalValuePtr With(const CanonicalValuePtr& object, const std::string& name, CanonicalValuePtr value) {
    // Builds a new object and leaves the given one unchanged. A replaced member keeps its
    // position. A null pointer removes the member, whereas N() keeps it with a canonical null, and
    // schemas can treat the two differently.
    std::vector<CanonicalFieldValue> fields;
    bool replaced = false;
    for (const auto& field : object->ObjectFields()) {
        if (field.Name() == name) {
            replaced = true;
            if (value) fields.emplace_back(name, value);
        } else {
            fields.push_back(field);
        }
    }
    if (!replaced && value) fields.emplace_back(name, value);
    return CanonicalValue::Object(std::move(fields));
}
inline CanonicalValuePtr Without(const CanonicalValuePtr& object, const std::string& name) {
    return With(object, name, nullptr);
}

inline std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The text form of the contract failure that `action` raises, or "no failure".
inline std::string FailureOf(const std::function<void()>& action) {
    // Other exception types pass through to the test, so an unexpected error is not mistaken for
    // "no failure".
    try {
        action();
    } catch (const CanonicalContractException& failure) {
        return failure.ToString();
    }
    return "no failure";
}

inline const CanonicalUtf8Writer& FixtureWriter() {
    // Built on first use and then shared by every later call.
    static const CanonicalUtf8Writer writer(CanonicalContractRegistry::CreateForGoldenFixtures());
    return writer;
}

inline std::string WriteText(const std::string& purpose, const CanonicalValuePtr& root) {
    return Text(FixtureWriter().Write(CanonicalDocument(purpose, 1, root)));
}

inline std::string WriteFailure(const std::string& purpose, const CanonicalValuePtr& root) {
    return FailureOf([&] { FixtureWriter().Write(CanonicalDocument(purpose, 1, root)); });
}

} // namespace ContractsTest
