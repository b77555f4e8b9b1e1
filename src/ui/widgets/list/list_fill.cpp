#include "ui/widgets/list/list_fill.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

void OptionsListComponent::Describe(Fields<OptionsListComponent>& fields) {
    fields("useSplitters", &OptionsListComponent::useSplitters);
    fields("useCustomEdges", &OptionsListComponent::useCustomEdges);
    fields("sourceSplitter", &OptionsListComponent::sourceSplitter);
    fields("sourceLeftEdge", &OptionsListComponent::sourceLeftEdge);
    fields("sourceRightEdge", &OptionsListComponent::sourceRightEdge);
}

const Resource& ExtensionsListComponent::GetSource(const Resource& source, PlaceInList place,
                                                   const OptionsListComponent& options) {
    if (!options.useCustomEdges) return source;
    if (place.index == 0) return options.sourceLeftEdge;
    return place.IsLast() ? options.sourceRightEdge : source;
}

void ExtensionsListComponent::AddSplitter(ListBaseComponent& list, PlaceInList place,
                                          const OptionsListComponent& options) {
    if (!options.useSplitters || place.IsLast()) return;
    if (WindowComponent* splitter = list.AddItemSync(options.sourceSplitter)) splitter->Show().Forget();
}

}  // namespace jigsaw::inline ui
