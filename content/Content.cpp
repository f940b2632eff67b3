// placeholder until the scenes land
void ContentPlaceholder() {}
