/*
 * Opens the rotation tutorial and keeps its hint on the piece while its window shows. The command
 * sends the show event, builds a view model around the piece and the viewport, and opens the
 * window with it. Inside the window, the module takes those two rects from the view model's
 * context and measures them each frame, placing the hint again when something has changed. Closing
 * goes through `Hide`, which saves the key that the condition reads, hides the window and then
 * reports the completion.
 */
#include "features/finish/screen_tutorial_rotation.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/support/rect_layout.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/task/wait.hpp"
#include "events/conditions/condition.hpp"
#include "features/shell/key_window.hpp"
#include "features/tutorial/service_tutorial_state.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"

namespace jigsaw::inline features {
namespace {

// Read by the condition and written by `Hide`, so both must use the same key. A new value would
// show the tutorial again to players whose state holds the old one.
constexpr auto KeyScreenTutorialRotation = "screen_tutorial_rotation";

/// What the hint points at, and the area that it must stay within.
struct ComponentContextTutorialHand : IComponentContextViewModel {
    Handle<RectTransform> ObjectToPoint;
    // May be null: the first layout is then taken without a check, and the message is not moved
    // sideways.
    Handle<RectTransform> Viewport;
};

struct KeysAnalyticsScreenTutorialRotation {
    static constexpr auto OnShow = "rotate_show";
    static constexpr auto OnComplete = "rotate_complete";
    static constexpr auto TapOnPiece = "tap_on_piece";
};

struct EventAnalyticScreenTutorialRotationShow {
    static constexpr auto EventId = KeysAnalyticsTutorialTerms::KeyTutorial;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeysAnalyticsScreenTutorialRotation::OnShow, "");
    }
};

struct EventAnalyticScreenTutorialRotationCompleted {
    static constexpr auto EventId = KeysAnalyticsTutorialTerms::KeyTutorial;

    bool puzzleTouched = false;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeysAnalyticsScreenTutorialRotation::OnComplete,
                       ParamMap({{KeysAnalyticsScreenTutorialRotation::TapOnPiece, puzzleTouched}}));
    }
};

// Asks the state anew on each call, so it turns false as soon as `Hide` has set the key.
class ConditionShowTutorialRotation final : public Condition<> {
public:
    explicit ConditionShowTutorialRotation(IServiceTutorialState& serviceTutorialState)
        : _serviceTutorialState(serviceTutorialState) {}

    bool IsSatisfied() const override { return !_serviceTutorialState.HasState(KeyScreenTutorialRotation); }

private:
    IServiceTutorialState& _serviceTutorialState;
};

// Keeps no record of the open window: the caller holds what `Show` returned and hands it back to
// `Hide`. `Show` does not ask the condition itself, so `ShouldInvoke` has to be called first.
class CommandShowScreenTutorialRotation final : public Owner, public ICommandShowScreenTutorialRotation {
public:
    CommandShowScreenTutorialRotation(IServiceNavigation& serviceNavigation,
                                      IProviderConfigViewModelAsync& configViewModel,
                                      ConditionShowTutorialRotation& conditionShowTutorialRotation,
                                      IServiceAnalyticEvents& serviceAnalyticEvents,
                                      IServiceTutorialState& serviceTutorialState,
                                      IBuilderViewModelWidget& builderViewModelWidget)
        : _serviceNavigation(serviceNavigation),
          _configViewModel(configViewModel),
          _conditionShowTutorialRotation(conditionShowTutorialRotation),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _serviceTutorialState(serviceTutorialState),
          _builderViewModelWidget(builderViewModelWidget) {}

    bool ShouldInvoke() const override { return _conditionShowTutorialRotation.IsSatisfied(); }

    Task<Handle<WindowWidgets>> Show(Handle<RectTransform> objectToPoint,
                                     Handle<RectTransform> viewport) override {
        // Sent before the configuration is awaited, so a show that fails later has been counted
        // too.
        SendShow();
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        if (!config) throw std::runtime_error("The rotation tutorial has no configuration");
        // The handles travel in the context, which is where `ModuleTutorialHand` looks for the
        // piece and the viewport.
        const ContextPtr context = MakeContext(ComponentContextTutorialHand{
            .ObjectToPoint = std::move(objectToPoint), .Viewport = std::move(viewport)});
        const ViewModelPtr viewModel = _builderViewModelWidget.Build(context, config);
        co_return co_await _serviceNavigation.ShowWindow(KeyWindow::WindowScreenTutorialRotation, viewModel,
                                                         true);
    }

    Task<> Hide(Handle<WindowWidgets> window, bool puzzleTouched) override {
        _serviceTutorialState.SetState(KeyScreenTutorialRotation, {});
        // Without a window there is nothing to hide, but the state is still set and the completion
        // still sent.
        if (window) co_await _serviceNavigation.HideWindowAsync(window);
        // Comes after the wait, so a hide that throws sends no completion event.
        SendHide(puzzleTouched);
    }

private:
    void SendShow() { _serviceAnalyticEvents.SendEvent(EventAnalyticScreenTutorialRotationShow{}); }
    void SendHide(bool puzzleTouched) {
        _serviceAnalyticEvents.SendEvent(EventAnalyticScreenTutorialRotationCompleted{puzzleTouched});
    }

    IServiceNavigation& _serviceNavigation;
    IProviderConfigViewModelAsync& _configViewModel;
    ConditionShowTutorialRotation& _conditionShowTutorialRotation;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceTutorialState& _serviceTutorialState;
    IBuilderViewModelWidget& _builderViewModelWidget;
};

/// One place of the panel that carries the hint, relative to the highlight.
struct ConfigTutorialLayout {
    static void Describe(Fields<ConfigTutorialLayout>& fields) {
        using Self = ConfigTutorialLayout;
        fields("configForOutsideYMin", &Self::configForOutsideYMin);
        fields("configForOutsideYMax", &Self::configForOutsideYMax);
        fields("rotationHand", &Self::rotationHand);
        fields("anchorMin", &Self::anchorMin);
        fields("anchorMax", &Self::anchorMax);
        fields("pivot", &Self::pivot);
        fields("position", &Self::position);
        fields("positionMessage", &Self::positionMessage);
        fields("positionHand", &Self::positionHand);
    }

    /// Taken even when the panel sticks out below the viewport, or above it.
    bool configForOutsideYMin = false;
    bool configForOutsideYMax = false;
    float rotationHand = 0;
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    /// In the space of the message's parent.
    Vector2 positionMessage;
    // An anchored position, unlike the message's, which is turned into a world position through
    // its parent.
    Vector2 positionHand;
};

/// Places the highlight over the piece and the panel, its hand and its message, by the first layout that
/// keeps the panel within the board, in the order written. It places them again whenever the piece, the
/// board or the window moves or changes size while it shows: a resize lays out the board anew, and a piece
/// may be picked up before the tutorial has opened.
class ModuleTutorialHand final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleTutorialHand>& fields) {
        using Self = ModuleTutorialHand;
        fields("animatorHand", &Self::animatorHand);
        fields("tutorialPoint", &Self::tutorialPoint).Required();
        fields("hand", &Self::hand).Required();
        fields("message", &Self::message).Required();
        fields("configs", &Self::configs).Required();
    }

    void ValidateEditor() override {
        // `Place` falls back on `configs.front()`, which must not be called on an empty vector.
        if (configs.empty()) throw std::invalid_argument("ModuleTutorialHand needs at least one layout");
    }

    // Only stored here. `Follow` reads it after its first frame and gives up for that show if it
    // is still null.
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override {}

    void OnShowBegin() override { Follow().Forget(); }
    // Makes the number held by the running `Follow` out of date, which ends its loop at the next
    // check.
    void OnHideBegin() override { ++_showing; }

    /// Its own motion, which no code drives.
    Handle<SceneObject> animatorHand;
    Handle<RectTransform> tutorialPoint;
    Handle<RectTransform> hand;
    Handle<RectTransform> message;
    // Tried in this order, and the first is also the fallback, so the preferred layout belongs at
    // the front.
    std::vector<ConfigTutorialLayout> configs;

private:
    /// What the placement depends on, in world units.
    struct Placed {
        Rect piece;
        std::optional<Rect> viewport;
        // Not read by `Place`: it is compared only so that a resized or moved window causes a new
        // placement.
        Rect window;
        bool operator==(const Placed&) const = default;
    };

    // Polls once a frame until the counter moves on. If the first show sets it to 1, a hide makes
    // it 2 and a quick second show 3, so the first loop, still holding 1, stops even when it wakes
    // after the second show.
    Task<> Follow() {
        const int showing = ++_showing;
        // Empty at first, which differs from every `Placed`, so the first pass always places.
        std::optional<Placed> placed;
        // The window's layout settles in the first frame.
        co_await NextFrame();
        while (showing == _showing) {
            if (!_viewModel || !windowComponent || !tutorialPoint) co_return;
            const auto context = _viewModel->Context()->TryGetComponent<ComponentContextTutorialHand>();
            if (!context || !context->ObjectToPoint) co_return;
            const Placed now{
                .piece = ExtensionsRectLayout::GetWorldRect(*context->ObjectToPoint),
                .viewport = context->Viewport
                                ? std::optional(ExtensionsRectLayout::GetWorldRect(*context->Viewport))
                                : std::nullopt,
                .window =
                    tutorialPoint->Object().Parent()
                        ? ExtensionsRectLayout::GetWorldRect(tutorialPoint->Object().Parent()->Transform())
                        : Rect{}};
            if (now != placed) Place(now);
            placed = now;
            co_await NextFrame();
        }
    }

    void Place(const Placed& placed) {
        // Sized in the world, since the board and the window are scaled apart from each other.
        const Vector2 scale = tutorialPoint->WorldScale();
        // World size divided by world scale gives the local size: a piece 120 wide under a scale
        // of 0.5 needs 240. A zero scale would divide by zero, so the size is then left as it was.
        if (scale.x != 0 && scale.y != 0) tutorialPoint->SetSize(placed.piece.Size() / scale);
        tutorialPoint->SetWorldPosition(placed.piece.Center());

        const std::optional<Rect>& viewport = placed.viewport;
        RectTransform& panel = windowComponent->Transform();
        for (const ConfigTutorialLayout& layout : configs) {
            // Has to be applied before it can be judged, as the check measures the panel where it
            // now stands.
            Apply(layout, viewport);
            if (!viewport) return;
            const Rect area = ExtensionsRectLayout::GetWorldRect(panel);
            // Only the lower and upper edges count. With a viewport from 0 to 1000 and a panel
            // from 900 to 1100, the panel is above the top, and the layout is taken only if
            // `configForOutsideYMax` is set.
            const bool belowBottom = area.y < viewport->y;
            const bool aboveTop = area.YMax() > viewport->YMax();
            if ((!belowBottom && !aboveTop) || (belowBottom && layout.configForOutsideYMin) ||
                (aboveTop && layout.configForOutsideYMax))
                return;
        }
        // No layout passed, and the panel still stands in the last one tried, so the first is put
        // back.
        Apply(configs.front(), viewport);
    }

    void Apply(const ConfigTutorialLayout& layout, const std::optional<Rect>& viewport) {
        RectTransform& panel = windowComponent->Transform();
        panel.SetAnchors(layout.anchorMin, layout.anchorMax);
        panel.SetPivot(layout.pivot);
        panel.SetAnchoredPosition(layout.position);
        if (hand) {
            hand->SetAnchoredPosition(layout.positionHand);
            hand->SetWorldRotation(layout.rotationHand);
        }
        if (!message) return;
        const RectTransform* parent =
            message->Object().Parent() ? &message->Object().Parent()->Transform() : nullptr;
        const Vector2 wished =
            parent ? parent->TransformPoint(layout.positionMessage) : layout.positionMessage;
        // Keeps the message between the board's sides, taking its position as its middle. On a
        // board from 0 to 800, a message 300 wide wished at 700 moves to 650. One 1000 wide goes
        // to 500, which puts its left edge at 0.
        float x = wished.x;
        if (viewport) {
            const float half = std::abs(ExtensionsRectLayout::GetWorldRect(*message).width) / 2;
            // The left edge wins when the message is wider than the board.
            x = std::max(std::min(x, viewport->XMax() - half), viewport->x + half);
        }
        message->SetWorldPosition({x, wished.y});
    }

    ViewModelPtr _viewModel;
    /// Counts the shows and hides, so that a follow ends with the show that began it.
    int _showing = 0;
};

JIGSAW_TYPE(ModuleTutorialHand);

}  // namespace

void InstallerScreenTutorialRotation::InstallBindings(Container& container) {
    // Bound for this command alone, so that other classes asking for an
    // `IProviderConfigViewModelAsync` do not get this configuration.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/screen_tutorial_rotation"))
        .OnlyFor<CommandShowScreenTutorialRotation>();
    container.Bind<ConditionShowTutorialRotation>();
    container.Bind<CommandShowScreenTutorialRotation>().As<ICommandShowScreenTutorialRotation>();
}

}  // namespace jigsaw::inline features
