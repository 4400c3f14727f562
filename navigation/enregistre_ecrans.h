#pragma once

// Puts every kind of screen to work: the module runner's table of kinds, the summary, the
// readers of linked documents.
void EnregistreTousLesEcrans();
