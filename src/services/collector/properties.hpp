// The parts of the object that the collector receives for each event: properties that write themselves into
// a map, the containers that gather them under a key, and the text form of the whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline services::collector {

class IInternalLogger;

/// The keys of the three parts of an event.
struct BiContainerKeys {
    static constexpr auto System = "main_data";
    static constexpr auto State = "state";
    static constexpr auto Event = "event_data";
};

/// Writes one value into an event's part, read at that moment.
class IProperty {
public:
    virtual ~IProperty() = default;
    /// `state` is an object.
    virtual void Fill(Json& state) = 0;
};

/// A property of one key and a value of type T: a text, a boolean, an integer or a `Json` map.
template <class T>
class BaseProperty : public IProperty {
public:
    virtual std::string_view Key() const = 0;
    virtual T Value() = 0;

    void Fill(Json& state) override { state[Key()] = Json(Value()); }
};

class IPropertyContainer {
public:
    virtual ~IPropertyContainer() = default;
    virtual std::string_view Key() const = 0;
    /// The filled object. It is reused: read it before the next call.
    virtual const Json& Aggregate() = 0;
};

/// Fills its properties in order. One that fails is reported and left out; the others still write.
class PropertyContainer final : public IPropertyContainer {
public:
    /// The properties and the logger must outlive the container. Without a logger failures go unreported.
    PropertyContainer(std::string key, std::vector<IProperty*> properties, IInternalLogger* logger = nullptr)
        : _key(std::move(key)), _properties(std::move(properties)), _logger(logger) {}

    std::string_view Key() const override { return _key; }
    const Json& Aggregate() override;

private:
    std::string _key;
    std::vector<IProperty*> _properties;
    IInternalLogger* _logger;
    Json _result = Json::Object();
};

/// "event_name": the name under which the event goes out.
class EventNameProperty final : public BaseProperty<std::string> {
public:
    explicit EventNameProperty(std::string eventName) : _eventName(std::move(eventName)) {}
    std::string_view Key() const override { return "event_name"; }
    std::string Value() override { return _eventName; }

private:
    std::string _eventName;
};

/// "event_data": the event's parameters as the caller gave them; nothing without any.
class EventDataProperty final : public BaseProperty<Json> {
public:
    explicit EventDataProperty(const Json* eventData) : _eventData(eventData) {}
    std::string_view Key() const override { return "event_data"; }
    Json Value() override { return *_eventData; }
    void Fill(Json& state) override {
        if (_eventData && !_eventData->IsNull()) state[Key()] = *_eventData;
    }

private:
    const Json* _eventData;
};

class EventVersionProperty final : public BaseProperty<int> {
public:
    explicit EventVersionProperty(int version) : _version(version) {}
    std::string_view Key() const override { return "event_version"; }
    int Value() override { return _version; }

private:
    int _version;
};

/// The version of an event's form, for the events that have one.
struct BiEventVersionMapper {
    static std::optional<int> TryGetValue(std::string_view eventName);
};

/// The one object that the collector receives for an event: each property container's own object under its
/// key, in order, then "event_data". It shares those objects rather than copying them, so it holds only until
/// the next build, which refills it.
class FinalEventForm {
public:
    using Entry = std::pair<std::string_view, const Json*>;

    /// Null when no entry has the key.
    const Json* Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return _entries; }

    void Clear() { _entries.clear(); }
    /// The key and the object must outlive the next `Clear`.
    void Add(std::string_view key, const Json& value) { _entries.emplace_back(key, &value); }

private:
    std::vector<Entry> _entries;
};

/// The collector's JSON: compact, in the stored order, and plain ASCII. Every character outside the printable
/// range is escaped as its UTF-16 units, and numbers read back as written whatever the device's language.
struct EventJsonConverter {
    static std::string ConvertDataToJSon(const Json& fullEventData);
    /// The same text as for an object of the same entries.
    static std::string ConvertDataToJSon(const FinalEventForm& fullEventData);
};

}  // namespace jigsaw::inline services::collector
