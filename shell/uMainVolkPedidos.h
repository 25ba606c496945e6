// What the main window asks of the table of windows and routines
// (uFabricaJanelas.h), each under the function code it is asked with. The
// main window's commands ask by these entries only, so that the program's
// registrations can be held against the whole list: a command whose window
// or routine nobody registered would otherwise be found only by a user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct TPedidoRegistro {
    int codigo;
    const char *nome;
    bool rotina; // a routine (RegistraRotina), else a window (RegistraJanela)

    QString Nome() const { return QString::fromLatin1(nome); }
};

namespace pedido {

// Cadastros.
inline constexpr TPedidoRegistro ModBasico{1001000, "TfrmModBasico", false};
inline constexpr TPedidoRegistro CadMant{1003000, "TfrmCadMant", false};
inline constexpr TPedidoRegistro CadProf{1002000, "TfrmCadProf", false};
inline constexpr TPedidoRegistro CadEquipes{1001100, "TfrmCadEquipes", false};
inline constexpr TPedidoRegistro CadContratos{1001116, "TfrmCadContratos", false};
// Movimento.
inline constexpr TPedidoRegistro Advertencia{3004000, "ChamaAbreFormadvert", true};
inline constexpr TPedidoRegistro Consistencia{3003000, "ChamaAbreFormConsist", true};
inline constexpr TPedidoRegistro ExportaBase{3001000, "ExportaBase", true};
inline constexpr TPedidoRegistro DeclaracaoNaoEnvio{3001010, "TfrmDlgInfoExportDeclNaoEnvioBase", false};
inline constexpr TPedidoRegistro Importa{3002000, "TfrmDlgImporta", false};
// Configurações.
inline constexpr TPedidoRegistro CadBanco{1001380, "TfrmCadBanco", false};
inline constexpr TPedidoRegistro CadAgencias{1001390, "TfrmCadAgencias", false};
inline constexpr TPedidoRegistro CadAreas{1001410, "TfrmCadAreas", false};
inline constexpr TPedidoRegistro CadSegmentos{1001370, "TfrmCadSegmentos", false};
inline constexpr TPedidoRegistro TransfSegmentoEquipe{1001450, "TfrmTransfSegmentoEquipe", false};
inline constexpr TPedidoRegistro CfgEstacao{4003000, "TfrmDlgCfgEstacao", false};
inline constexpr TPedidoRegistro CadGestor{4001000, "TfrmDlgCadGestor", false};
inline constexpr TPedidoRegistro MapTerritorial{4002000, "TfrmCadMapTerritorial", false};
// Utilitários.
inline constexpr TPedidoRegistro ArquivoUnico{5001300, "AtualizaArquivoUnico", true};
inline constexpr TPedidoRegistro ImportaProfOutrosSistemas{5001400, "TfrmDlgImporta_Prof_OutrosSistemas", false};
inline constexpr TPedidoRegistro LeituraTxt{5001600, "TfrmDlgLeituraTXT", false};
inline constexpr TPedidoRegistro RelatorioArquivo{5000100, "ImprimeRlArquivo", true};
inline constexpr TPedidoRegistro SelBasesAtuWeb{0, "TfrmDlgSelBasesAtuWeb", false};
// Segurança and Outros.
inline constexpr TPedidoRegistro CadUsuarios{6000100, "TfrmCadUsuarios", false};
inline constexpr TPedidoRegistro AtivaEstab{7000200, "TfrmDlgAtivaEstab", false};
inline constexpr TPedidoRegistro ConsultaHistorico{5000600, "TfrmDlgSelVarH", true};
inline constexpr TPedidoRegistro SistemaVyp{5000500, "TfrmSistemaVyp", false};
inline constexpr TPedidoRegistro OpcoesDurn{6000500, "TfrmDlgInfoRlOp", false};
inline constexpr TPedidoRegistro FichaBranco{0, "TfrmDlgFichaBranco", false};
// Relatórios / Operacionais / Equipes.
inline constexpr TPedidoRegistro EquipesServicoClass{2013000, "EmiteRlEquipesServicoClass", true};
// The start-up checks, the news and the about box.
inline constexpr TPedidoRegistro HistoricoNecessario{5000900, "HistoricoNecessario", true};
inline constexpr TPedidoRegistro AtuBasesWeb{0, "TfrmDlgAtuBasesWeb", false};
inline constexpr TPedidoRegistro InformeVolk{0, "TfrmDlgInformeVolk", false};
inline constexpr TPedidoRegistro Sobre{0, "TfrmDlgSobre", false};

// The entries of many codes: every report, every reference file, the
// option dialog of the extracts.
inline constexpr char kEmiteRelatorio[] = "EmiteRelatorio";
inline constexpr char kAtualizaArquivoReferencia[] = "AtualizaArquivoReferencia";
inline constexpr char kOpcoesRl[] = "TfrmDlgInfoRlOp";

} // namespace pedido

// Every entry the main window asks for: those above, "EmiteRelatorio" of
// every report code of the menus, "AtualizaArquivoReferencia" of every
// reference file, the extracts' option dialog of each extract code.
QList<TPedidoRegistro> PedidosMainVolk();

// The window of the entry, made by the table (null and the user told when
// nobody registered it).
QWidget *CriaJanelaPedido(const TPedidoRegistro &pedido, QWidget *dono);
// Runs the routine of the entry (False and the user told when nobody
// registered it).
bool ExecutaPedido(const TPedidoRegistro &pedido, const QStringList &argumentos = {});
