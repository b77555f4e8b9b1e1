// All that a header needs to declare `static void Describe(Fields<T>& fields);`.
// The source file that defines it includes "engine/reflect/fields.hpp".
#pragma once

namespace jigsaw::inline engine {

template <class T>
class Fields;

}  // namespace jigsaw::inline engine
