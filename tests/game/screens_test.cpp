// A wrong name in a screen's files fails quietly in the game, as an empty label or a hidden button. These
// tests find every configuration and every template by themselves, and check them against each other.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "services/audio_localization/localization/language_tables.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/game_test.hpp"
#include "ui/viewmodels/core/active_view.hpp"
#include "ui/widgets/actions/component_button.hpp"
#include "ui/widgets/actions/config_view_model_actions.hpp"
#include "ui/widgets/checkbox/component_checkbox.hpp"
#include "ui/widgets/graphics/component_graphics.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"
#include "ui/widgets/label/component_label.hpp"
#include "ui/widgets/label/component_progressbar.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"
#include "ui/windows/core/layouts.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;
using Config = ConfigViewModelWidgetAsset;
using testing::HasSubstr;

/// A key that a view reads, and the section that must have it. Null is any section.
struct Need {
    std::string key;
    const std::type_info* section = nullptr;
    /// What a label's entry must give.
    TypeLabelView form = TypeLabelView::ViewString;

    // Needs are kept in a set, so equal ones merge, and the order by key is also the order in
    // which a report lists them.
    auto operator<=>(const Need&) const = default;
};

const std::type_info* SectionOf(const ComponentViewWidget* widget) {
    if (dynamic_cast<const ComponentLabel*>(widget)) return &typeid(ConfigViewModelLabels);
    if (dynamic_cast<const ComponentProgressbar*>(widget)) return &typeid(ConfigViewModelLabels);
    if (dynamic_cast<const ComponentButton*>(widget)) return &typeid(ConfigViewModelActions);
    if (dynamic_cast<const ComponentCheckbox*>(widget)) return &typeid(ConfigViewModelCheckboxes);
    if (dynamic_cast<const ComponentGraphics*>(widget)) return &typeid(ConfigViewModelGraphics);
    return nullptr;
}

// Meets looks at the form for label needs alone, so the string form returned for buttons,
// checkboxes and graphics has no effect.
TypeLabelView FormOf(const ComponentViewWidget* widget) {
    if (const auto* label = dynamic_cast<const ComponentLabel*>(widget)) return label->typeLabelView;
    return dynamic_cast<const ComponentProgressbar*>(widget) ? TypeLabelView::ViewFloat
                                                             : TypeLabelView::ViewString;
}

// Tells whether a label's entry can supply the form its view reads. An entry that names no type,
// such as !text Buy, gives a string, so it fits ViewString and not ViewInt. A named provider is
// resolved under the interface for the form: ProviderLabelCoins is bound but gives no string, so a
// ViewString label that reads it goes unmet.
bool Gives(const IConfigLabel& entry, TypeLabelView form) {
    const auto* named = dynamic_cast<const ConfigNamedType*>(&entry);
    if (!named) return form == TypeLabelView::ViewString;

    Container& project = ProjectContainer();
    const std::string& name = named->infoType.typeFullName;
    // IsBound already reports an unbound name, so refusing it here as well would report one slip
    // twice.
    if (!project.HasBindingNamed(name)) return true;  // A fault of its own.
    switch (form) {
        case TypeLabelView::ViewString: return project.ResolveByName<IProviderLabelValueString>(name);
        case TypeLabelView::ViewFloat: return project.ResolveByName<IProviderLabelValueFloat>(name);
        case TypeLabelView::ViewInt: return project.ResolveByName<IProviderLabelValueInt>(name);
        case TypeLabelView::ViewDateTime: return project.ResolveByName<IProviderLabelValueDateTime>(name);
    }
    return false;
}

/// What a template asks of its view model, with the layouts and components that are loaded into it.
class View {
public:
    explicit View(const std::string& address) { Walk(Templates::Load(address), ""); }

    std::set<Need> needs;
    std::set<std::string> parts;

private:
    // Walks a loaded template unless it is already being walked further up. The stack _open holds
    // just the current chain, so a template that loads itself ends the recursion, while one used
    // in two places can be walked in both.
    void Follow(const std::string& address, const std::string& prefix) {
        if (address.empty() || std::ranges::count(_open, address) > 0) return;
        parts.insert(address);
        _open.push_back(address);
        Walk(Templates::Load(address), prefix);
        _open.pop_back();
    }

    // Collects the needs of a node, then of its children, then of its layouts. The prefix is
    // passed by value, so a change holds for the node's later components and its children but not
    // for its siblings. Layouts come last so that slots found among the children are already in
    // _slotPrefixes.
    void Walk(const SceneObject& node, std::string prefix) {
        for (Component* component : node.Components()) {
            // Ends the walk of this node: its later components, its children and its layouts are
            // passed over, while components before this one have been noted.
            if (dynamic_cast<IIgnorePassViewModel*>(component)) return;
            if (const auto* widget = dynamic_cast<ComponentViewWidget*>(component)) Note(*widget, prefix);
            if (const auto* element = dynamic_cast<WindowLayoutElement*>(component)) {
                if (element->applyTagAsPrefix) prefix = element->GetTag();
                // What its window's entry loads into it is seen under the same prefix.
                _slotPrefixes[element->tagId] = prefix;
                Follow(element->innerLayout.address, "");
            }
        }
        for (const SceneObject* child : node.Children()) Walk(*child, prefix);
        if (auto* layouted = node.GetComponent<ILayoutedWindowObject>()) WalkLayouts(layouted->GetLayouts());
    }

    void WalkLayouts(const Layouts& layouts) {
        for (const LayoutItem& item : layouts.items) {
            // The layout is walked before its entries, because that walk records the slots which
            // the entries look up. In the shop test, the slot for offer has the prefix left, so
            // the tag price becomes the key left/price.
            Follow(item.windowLayout.address, "");
            for (const LayoutComponentItem& entry : item.components) {
                const auto prefix = _slotPrefixes.find(entry.tag);
                if (!parts.contains(entry.component.GetAddress()))
                    Follow(entry.component.GetAddress(), prefix == _slotPrefixes.end() ? "" : prefix->second);
            }
        }
    }

    void Note(const ComponentViewWidget& widget, const std::string& prefix) {
        const std::string& tag = widget.GetTag();
        // The slash is added when both halves exist: left and price give left/price, price alone
        // stays price, and left alone stays left.
        if (widget.NeedsEntry())
            needs.insert({prefix.empty() || tag.empty() ? prefix + tag : prefix + "/" + tag,
                          SectionOf(&widget), FormOf(&widget)});
        // The activation key is taken as written, without the prefix, and must be in the active
        // view section.
        if (widget.activationByComponent)
            needs.insert({widget.keyActivation, &typeid(ConfigViewModelActiveView)});
    }

    std::vector<std::string> _open;
    /// The prefix under which each slot of the layouts walked so far is seen, by its tag.
    std::map<int, std::string> _slotPrefixes;
};

/// The configuration and, at any depth, its additional ones.
void CollectFamily(const Config& config, std::set<const Config*>& family) {
    // Inserting before descending ends the recursion when configurations name each other in a
    // circle. The set holds bare pointers, so the configurations must outlive it.
    if (!family.insert(&config).second) return;
    for (const Resource& resource : config.configsAdditional) {
        const auto additional = WindowSystemResources::Current().Load<Config>(nullptr, resource);
        if (!additional)
            throw AssetError(config.name + ": " + resource.GetAddress() + " is no configuration");
        CollectFamily(*additional, family);
    }
}

// A key listed in keysViewModel meets a need of any section and form, as button_added_by_code does
// in the test below. Otherwise a label needs an entry that has its key and also gives its form,
// while for other views the key in the right section is enough.
bool Meets(const Config& config, const Need& need) {
    if (std::ranges::count(config.keysViewModel, need.key) > 0) return true;
    if (need.section == &typeid(ConfigViewModelLabels)) {
        const auto* labels = config.GetSection<ConfigViewModelLabels>();
        return labels && std::ranges::any_of(labels->list, [&need](const auto& item) {
                   return item.key == need.key && Gives(*item.value, need.form);
               });
    }
    const auto hasIt = [&need](const auto& shared) {
        const IConfigSection& section = *shared;
        return (!need.section || *need.section == typeid(section)) &&
               std::ranges::count(section.Keys(), need.key) > 0;
    };
    return std::ranges::any_of(config.sections, hasIt);
}

// Lists the keys that no configuration in the joined families meets, so one may fill what another
// lacks. With no configurations at all, every need of the view is returned.
std::vector<std::string> Unmet(const View& view, const std::vector<const Config*>& configs) {
    std::set<const Config*> family;
    for (const Config* config : configs) CollectFamily(*config, family);

    std::vector<std::string> keys;
    for (const Need& need : view.needs) {
        if (std::ranges::none_of(family, [&need](const Config* config) { return Meets(*config, need); }))
            keys.push_back("'" + need.key + "'");
    }
    return keys;
}

class Screens : public GameTest {
protected:
    // The checks resolve names from the project's container, so the project must be initialised
    // before any of them runs.
    Screens() {
        game.Start();
        game.WaitProjectInitialized();
    }

    /// A line for each fault in the files below the folder.
    std::vector<std::string> FaultsIn(const fs::path& root) {
        // The order matters. The language tables are read before the configurations whose texts
        // are checked against them, and all files are read before the first view is checked, since
        // its claimants and the templates that load it may come from any file.
        Assets::AddRoot(root);
        ReadLanguageTables();
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(root)) {
            if (file.path().extension() != ".yaml" || file.path().filename() == "settings.yaml") continue;
            Read(file.path().lexically_relative(root).replace_extension());
        }
        for (const auto& [address, view] : _views) {
            const auto loadsIt = [&](const auto& other) { return other.second.parts.contains(address); };
            // The needs of a template that another view loads are already among that view's needs,
            // under the right prefix. Checked alone, offer would ask for price, though the
            // configuration rightly has left/price.
            if (!view.needs.empty() && std::ranges::none_of(_views, loadsIt)) CheckTags(address, view);
        }
        return _faults;
    }

    void Write(const std::string& address, const std::string& yaml) const {
        fs::create_directories(written);
        WriteFile(written / (address + ".yaml"), yaml);
    }

    const fs::path written = game.dataFolder / "assets";

private:
    // A file with a declared type is searched for configurations; any other is a template and
    // becomes a View. Templates below common/ get no View of their own and are walked as parts of
    // the views that load them.
    void Read(const std::string& address) {
        if (Assets::DeclaredType(address)) {
            FindConfigs(Assets::LoadAny(address + ".yaml").Ref());
        } else if (!address.starts_with("common/")) {
            _views.try_emplace(address, address);
        }
    }

    /// They may also be written in place, within any asset.
    void FindConfigs(ObjectRef record) {
        VisitFields(record, [this](ObjectRef value) {
            std::set<const Config*> family;
            if (const auto* config = value.As<Config>()) CollectFamily(*config, family);
            for (const Config* config : family) {
                // The insertion makes CheckNames run once for a configuration, however many others
                // name it, and ends the recursion that comes back here through CheckNames.
                if (_configs.insert(config).second) CheckNames(*config);
            }
        });
    }

    void CheckNames(const Config& config) {
        CheckBound<IProviderWidgetId>(config, config.providerWidgetId);
        if (config.conditionalBuilding)
            CheckBound<IConditionContext>(config, config.conditionalBuilding->condition);
        if (config.configSubViewModel)
            CheckBound<IConditionContext>(config, config.configSubViewModel->condition);
        for (const auto& [type] : config.buildersContext) CheckBound<IBuilderContextViewModel>(config, type);
        for (const auto& [type] : config.customBuilders) CheckBound<ISubBuilderViewModel>(config, type);

        // Counted after the checks above, so a fault in those does not hold back the validation
        // and the build. A fault in an entry does, because the build could trip over the same name
        // and report it again.
        const std::size_t faultsBefore = _faults.size();
        for (const auto& section : config.sections) {
            for (const ObjectRef entry : section->Records())
                VisitFields(entry, [&](ObjectRef value) { CheckValue(config, value); });
        }
        if (_faults.size() == faultsBefore) {
            for (auto* builder : ProjectContainer().ResolveAll<ISubBuilderViewModel>())
                Guarded([&] { builder->Validate(config); });
            // The build is tried when the builders' validation logged nothing, so an entry already
            // refused there is not reported a second time.
            std::vector<std::string> errors = log.TakeErrors();
            if (errors.empty()) errors = ErrorsOfABuild(config);
            for (const std::string& error : errors) Report(config.name, error);
        }
        // Entries may hold configurations of their own, and these are searched even when this one
        // has faults.
        for (const auto& section : config.sections) {
            for (const ObjectRef entry : section->Records()) FindConfigs(entry);
        }
    }

    /// Only a build finds a cycle of additional configurations, or a condition that cannot decide.
    std::vector<std::string> ErrorsOfABuild(const Config& config) {
        // This aliasing constructor makes a pointer that owns nothing: the configuration is not
        // deleted with it, and must outlive the view model built from it.
        const ConfigViewModelPtr shared(std::shared_ptr<void>(), &config);
        if (const ViewModelPtr built = game.Resolve<IBuilderViewModelWidget>().Build(nullptr, shared))
            built->Dispose();
        // The builder says where, and then what. A provider that refuses a context without the record that
        // its list hands each item is no fault of the configuration: the empty context here holds no records.
        const std::vector<std::string> lines = log.TakeErrors();
        const auto isWhere = [](const std::string& line) { return line.starts_with("While building "); };
        const auto isRecordMissing = [](const std::string& line) {
            return line.starts_with("The context holds no ");
        };
        if (lines.empty()) return {};
        // A missing record is excused if the other lines merely say where it happened. Any further
        // error makes all the lines one fault, joined by colons.
        if (std::ranges::any_of(lines, isRecordMissing) &&
            std::ranges::all_of(
                lines, [&](const std::string& line) { return isWhere(line) || isRecordMissing(line); }))
            return {};
        return {fmt::format("{}", fmt::join(lines, ": "))};
    }

    /// A player of any language meets every text, so each table must have it.
    void ReadLanguageTables() {
        const ServiceLoadLocalizationResourcesAsset loader({"languages"});
        for (const std::string& language :
             Assets::Load<ConfigLocalization>("config/localization")->supportedLanguages)
            _tables[language] = loader.LoadLocalizationContainer(language).value_or(LanguageTable());
    }

    void CheckValue(const Config& config, ObjectRef value) {
        if (const auto* type = value.As<InfoType>()) IsBound(config, *type);
        const auto* label = value.As<ConfigLabelKeyLocalized>();
        if (!label) return;
        std::vector<std::string> lacking;
        for (auto& [language, table] : _tables) {
            if (table[label->keyLocalization].empty()) lacking.push_back(language);
        }
        // A text that every table lacks is told without a list of languages, as for No.SuchText.
        // Phrases.Play, taken out of the French table alone, is told as missing in fr.
        if (lacking.size() == _tables.size()) {
            Report(config.name, "there is no text " + label->keyLocalization);
        } else if (!lacking.empty()) {
            Report(config.name, fmt::format("there is no text {} in {}", label->keyLocalization,
                                            fmt::join(lacking, ", ")));
        }
    }

    template <class Contract>
    void CheckBound(const Config& config, const InfoType& type) {
        // An unbound name is reported by IsBound and goes no further here, so it yields one fault
        // and not two. An empty name yields none.
        if (IsBound(config, type) && !ProjectContainer().ResolveByName<Contract>(type.typeFullName))
            Report(config.name, fmt::format("{} is no {}", type.typeFullName, TypeName<Contract>()));
    }

    bool IsBound(const Config& config, const InfoType& type) {
        if (type.IsEmpty()) return false;
        const bool bound = ProjectContainer().HasBindingNamed(type.typeFullName);
        if (!bound) Report(config.name, type.typeFullName + " is not bound in the project's container");
        return bound;
    }

    /// The configurations that name the view must cover it between them; if none does, any one must by
    /// itself.
    void CheckTags(const std::string& address, const View& view) {
        std::vector<const Config*> claimants;
        for (const Config* config : _configs) {
            if (std::ranges::count(config->views, address, &Resource::GetAddress) > 0)
                claimants.push_back(config);
        }
        // Without a claimant, the configuration that leaves the fewest keys unmet is taken, so
        // that the report names the nearest one. Among equals the first in the set wins, and the
        // set is ordered by pointer. The minimum of an empty range is undefined, hence the test
        // for emptiness.
        if (claimants.empty() && !_configs.empty())
            claimants = {std::ranges::min(
                _configs, {}, [&](const Config* config) { return Unmet(view, {config}).size(); })};

        const std::vector<std::string> unmet = Unmet(view, claimants);
        if (unmet.empty()) return;
        Report(address,
               fmt::format("no fitting entry for {} in {}. See `typeLabelView`, `keysViewModel`, `views` "
                           "and `widget: ~` in docs/screens.md",
                           fmt::join(unmet, ", "), claimants.empty() ? "any file" : claimants.front()->name));
    }

    void Report(const std::string& where, const std::string& what) { _faults.push_back(where + ": " + what); }

    std::set<const Config*> _configs;
    std::map<std::string, View> _views;
    std::vector<std::string> _faults;
    std::map<std::string, LanguageTable> _tables;
};

TEST_F(Screens, NameOnlyWhatExistsAndHaveAnEntryForEveryTag) {
    for (const std::string& fault : FaultsIn(ShareFolder() / "assets")) ADD_FAILURE() << fault;
}

TEST_F(Screens, TheCheckFindsEachKindOfSlipAndNothingElse) {
    Write("offer", "{use: common/text, tag: price}");
    Write("shop", "LayoutWindowType: {layouts: [{windowLayout: shop_layout, components: {1: offer}}]}");
    // Four needs here go unmet: as_text wants a string that its provider does not give, button_buy
    // has a label but no action, label_titel is misspelt, and on_sale has no entry. Two tags must
    // raise nothing: button_added_by_code is listed in keysViewModel, and driven_by_entities is
    // freed from an entry by widget: ~.
    Write("shop_layout", R"(
use: common/screen
children:
  - common/coins
  - {use: common/text, tag: as_text}
  - {use: common/button_primary, tag: button_buy, textTag: button_buy}
  - {use: common/button_quiet, tag: button_added_by_code, text: Later}
  - {use: common/text, tag: label_titel, activationByComponent: true, keyActivation: on_sale}
  - {use: common/text, tag: driven_by_entities, widget: ~}
  - WindowLayoutElement: {tag: left, applyTagAsPrefix: true})");
    Write("shop_model", R"(
type: ConfigViewModelWidgetAsset
keysViewModel: [button_added_by_code]
configsAdditional: [viewmodels/common/coins, {configLabels: {left/price: ProviderLabelCoinz}}]
configLabels: {label_title: !key No.SuchText, label_play: !key Phrases.Play, button_buy: !text Buy,
              as_text: ProviderLabelCoins})");
    Write("other_model", R"(
type: ConfigViewModelWidgetAsset
customBuilders: [ProviderLabelCoins])");
    // The name is bound, so IsBound accepts it. That it does not fit an action comes out in the
    // validation or the build.
    Write("wrong_kind",
          "{type: ConfigViewModelWidgetAsset, configActions: {button_buy: ProviderLabelCoins}}");
    // CollectFamily simply stops at the repeated configuration, so it takes a build to report this
    // cycle.
    Write("loop", "{type: ConfigViewModelWidgetAsset, configsAdditional: [loop]}");
    // The French table lacks a text that the others have.
    std::string french = ReadFile(ShareFolder() / "assets/languages/fr.json");
    const std::size_t play = french.find("  \"Phrases.Play\"");
    // If the entry were absent, erase would be given npos and throw, so the test stops here first.
    ASSERT_NE(play, std::string::npos);
    // Removes the whole line with its line break, which leaves the other entries as they were.
    french.erase(play, french.find('\n', play) + 1 - play);
    fs::create_directories(written / "languages");
    WriteFile(written / "languages/fr.json", french);

    // The key left/price is not among the unmet ones although its provider is unbound: Gives lets
    // it pass, and the wrong name is reported by itself.
    EXPECT_THAT(
        FaultsIn(written),
        testing::UnorderedElementsAre(
            HasSubstr("ProviderLabelCoinz is not bound"), testing::EndsWith("no text No.SuchText"),
            testing::EndsWith("no text Phrases.Play in fr"),
            HasSubstr("ProviderLabelCoins is no ISubBuilderViewModel"),
            HasSubstr("Invalid provider in button_buy"),
            HasSubstr("loop.yaml:1: It is among its own additional"),
            HasSubstr("shop: no fitting entry for 'as_text', 'button_buy', 'label_titel', 'on_sale' in")));
}

}  // namespace
}  // namespace jigsaw
