// The program's bridge to the consistency library: one wrapper per export
// the program uses. A wrapper hands the library a copy of the caller's
// record (the library may do what it likes with it; the caller's record
// stays as it was), and no exception from inside the library ever reaches
// the editors or the main window: it ends in the wrapper's own message and
// a record that counts as not judged (False).
#pragma once

#include "uTipos.h"

#include <QString>

#include <functional>

// True when the establishment came out without criticism.
bool ChamaRozoroveEstabIndiv(TEstabelecimento Estabelecimento);
// True when the establishment came out without warnings.
bool ChamaAdverteEstabIndiv(TEstabelecimento Estabelecimento);
// True when the care team came out without criticism.
bool ChamaRozoroveEquipe(TEquipe Equipe);
// True when the professional, as passed, came out without criticism.
bool ChamaRozoroveProfIndiv(TProfissional Profissional);
// True when the professional came out without warnings.
bool ChamaAdverteProfIndiv(TProfissional Profissional);
// The library's consistency and warnings windows (modal: they return when
// the user closes them).
void ChamaAbreFormConsist();
void ChamaAbreFormadvert();

// The guard around every call into the library: the call's own result, or,
// when it raises anything at all, `Mensagem` in the plain message box and
// False.
bool ChamadaProtegidaDll(const QString &Mensagem, const std::function<bool()> &Chamada);
