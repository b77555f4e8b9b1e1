/*
 * Forwards cheat switch changes to the test flag's listeners and binds the collector's state
 * properties.
 */
#include "features/analytics/collector_properties.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline features {

BiPropertyIsTest::BiPropertyIsTest(IServiceCheat& serviceCheat) : _serviceCheat(serviceCheat) {
    _serviceCheat.OnCheatsChanged += {this, &BiPropertyIsTest::Forward};
}

void InstallerBiProperties::InstallBindings(Container& container) {
    // Events carry the properties in this order, so swapping the lines changes them.
    container.Bind<PropertyPuzzlesCompleted>().As<collector::IProperty>();
    container.Bind<PropertyCoinsBalance>().As<collector::IProperty>();
}

}  // namespace jigsaw::inline features
