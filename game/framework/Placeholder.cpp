// Defines one empty function that takes and returns nothing.
void cc_game_placeholder() {}
