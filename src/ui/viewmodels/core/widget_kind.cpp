/*
 * Lets listeners of a keyed component follow a single key over one shared signal, and holds the
 * non-template parts of the widget kinds.
 */
#include "ui/viewmodels/core/widget_kind.hpp"

#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {

Subscription ComponentViewModelKeyed::SubscribeToKey(std::string key, Callback<> action) {
    return OnUpdated.Subscribe(
        [key = std::move(key), action = std::move(action)](const std::string& updated) {
            if (updated == key) action();
        });
}

// Source subscriptions end first, before the listeners are cleared. The base comes last, as it may
// return the component to its pool.
void ComponentViewModelKeyed::Dispose() {
    _disposableBag.Dispose();
    OnUpdated.Clear();
    IComponentViewModelWidget::Dispose();
}

// The key is captured by copy, since the callback outlives the caller's reference.
Callback<> ComponentViewModelKeyed::UpdaterOf(const std::string& key) {
    return {this, [this, key] { InvokeUpdate(key); }};
}

void LogInvalidProvider(const std::string& key) {
    RirEreruv::Exception("Invalid provider in " + key);
}

void ConfigNamedType::Describe(Fields<ConfigNamedType>& fields) {
    fields("infoType", &ConfigNamedType::infoType).ShortForm().Required();
}

}  // namespace jigsaw::inline ui
