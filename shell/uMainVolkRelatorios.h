// The report items of the main window's menu: one table of every report
// code with its caption, grouped by the submenu that holds it and whose
// right the report follows. The menu is built from it, the dispatcher knows
// a report by it and the rights of the report submenus come from it.
#pragma once

#include <QString>

#include <span>

struct TItemRelatorio {
    int codigo;
    const char *texto;
    bool oculto;
};

struct TGrupoRelatorios {
    const char *nome;  // the submenu's component name
    int direito;       // the right its reports follow
    std::span<const TItemRelatorio> itens;
};

// Every group, in menu order.
std::span<const TGrupoRelatorios> GruposRelatorios();
// The group of the submenu `nome`; nullptr when there is none.
const TGrupoRelatorios *GrupoRelatorios(const QString &nome);
// The group that holds the report `codigo`; nullptr for a code that is no
// report.
const TGrupoRelatorios *GrupoDoRelatorio(int codigo);
// Whether `codigo` is the right of a report submenu.
bool DireitoDeRelatorios(int codigo);
// The component name of a report item, made of its code.
QString NomeRelatorio(int codigo);
