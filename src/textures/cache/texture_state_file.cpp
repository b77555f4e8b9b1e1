/*
 * Names the saved fields of a picture file's record, and changes its blocked flag by reading the
 * whole record, altering it and storing it again.
 */
#include "textures/cache/texture_state_file.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/serialize.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline textures {

void StateTextureFile::Describe(Fields<StateTextureFile>& fields) {
    fields("q", &StateTextureFile::quality);
    fields("b", &StateTextureFile::blocked);
    fields("m", &StateTextureFile::metadata);
    fields("tu", &StateTextureFile::dateUsage);
    fields("te", &StateTextureFile::dateExpiration);
}

std::string StateTextureFile::ToString() const {
    return RirEreruv::Pretty(*this);
}

void ServiceTextureStateFile::SetTextureBlock(const std::string& keyTexture, bool value) {
    StateTextureFile state = GetStateFile(keyTexture);
    // Storing it anyway would leave a record for a key that has none, and that record would still
    // count as empty for want of a quality.
    if (state.IsEmpty()) return;
    state.blocked = value;
    SetStateFile(keyTexture, std::move(state));
}

}  // namespace jigsaw::inline textures
