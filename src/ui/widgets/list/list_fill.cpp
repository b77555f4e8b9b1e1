/*
 * Chooses the template for each position in a list and puts splitters between neighbours, for the
 * templates in the header that add the views.
 */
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

const Resource& ExtensionsListComponent::GetSourceAt(const Resource& source, int index, int count,
                                                     const OptionsListComponent& options) {
    // The result refers into `source` or `options`, so it must not outlive them. With custom
    // edges, 3 items take left edge, `source` and right edge.
    if (!options.useCustomEdges) return source;
    if (index == 0) return options.sourceLeftEdge;
    return index == count - 1 ? options.sourceRightEdge : source;
}

void ExtensionsListComponent::AddSplitter(ListBaseComponent& list, int index, int count,
                                          const OptionsListComponent& options) {
    // The last element gets no splitter, so 3 items get 2 of them, after index 0 and index 1.
    if (!options.useSplitters || index == count - 1) return;
    if (WindowComponent* splitter = list.AddItemSync(options.sourceSplitter)) splitter->Show().Forget();
}

}  // namespace jigsaw::inline ui
