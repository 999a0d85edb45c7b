// The quadratic-equation view has no widgets of its own: its labels lbQENav
// and lbQEValue and its keys btnPrev and btnNext belong to TScientificForm,
// which shows, hides, enables and labels them from the core's view state in
// Refresh (scientific/scientificform.cpp). The rules live in
// quadratic/quadraticcore.cpp.
