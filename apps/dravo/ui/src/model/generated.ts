// Filled by `make ts-types`.
