/*
 * Publishes the instance started last through the static reference.
 */
#include "services/static_ref.h"

engine::Ref<StaticRef> StaticRef::instnace;

void StaticRef::Start() { instnace = this; }
