// The presenter's and the drag controller's stand-ins (those of the tests), compiled in only while
// their own sources are missing from the tree (libs.cmake says which).
#ifdef PELLORAN_PRESENTER_STAND_IN
#include "tests/screens/collection/stand_ins/presenter_stand_in.h"
#endif
#ifdef PELLORAN_DRAG_STAND_IN
#include "tests/screens/collection/stand_ins/drag_stand_in.h"
#endif
