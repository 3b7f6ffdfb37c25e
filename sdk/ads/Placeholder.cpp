// An empty function: it takes nothing, returns nothing and has no effect.
void cc_sdk_placeholder() {}
