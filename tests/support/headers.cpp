// Nothing of its own: the target exists to precompile the tests' common headers.
