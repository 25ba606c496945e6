// The long processes of the movement data module that the process dialog
// runs: the deletion of a municipality's establishments (5000200) and of the
// professionals without a link (5000300). The program start fills them in
// before the main window exists.
#pragma once

// Idempotent.
void RegistraProcessosMovimento();
