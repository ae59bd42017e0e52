// A folder whose classes are not written yet still builds a library.
