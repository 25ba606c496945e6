// The main window's menu tree and the function codes of its items.
#include "uMainVolk.h"
#include "uMainVolkPedidos.h"
#include "uMainVolkRelatorios.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVariant>

namespace {

// Name of the dynamic property that carries a function code on an action or a tool button.
// QObject::setProperty creates it at run time because no such property is declared, so a reader
// has to ask for exactly this spelling or gets an invalid QVariant.
const char kTag[] = "Tag";

// The codes of the menu items and tool buttons by component name; the
// report items carry the codes of the report table.
struct TCodigoItem {
    // Must be spelled exactly as the name MontaMenu gives the item, since DefineCodigosFuncao
    // finds the action by it. It is converted with fromLatin1, so keep it plain ASCII.
    const char *nome;
    int codigo;
};

// The order here has no effect, because each entry is looked up by name. Three entries name report
// submenus: their codes 2030000, 2020000 and 2010000 are the rights that the groups of the report
// table refer to. A new coded item needs a line here as well as one in MontaMenu.
const TCodigoItem kCodigos[] = {
    {"mnuitemCadEstab", 1001000},
    {"mnuCadMantenedoras", 1003000},
    {"mnuCadProfissionais", 1002000},
    {"mnuCadEquipes", 1001100},
    {"mnuCadContratos", 1001116},
    {"mnuRlEstatisticos", 2030000},
    {"mnuRlGerenciais", 2020000},
    {"mnuRlOperacionais", 2010000},
    {"mnuRlEquipesServicoClass", 2013000},
    {"mnuMovAdvertencia", 3004000},
    {"mnuMovConsistencia", 3003000},
    {"mnuMovExportaBase", 3001000},
    {"mnuMovDeclaracaoNaoEnvio", 3001010},
    {"mnuMovImportacao", 3002000},
    {"mnuCfgAmbienteTrabalho", 4003000},
    {"mnuCfgGestor", 4001000},
    {"mnuCfgBancos", 1001380},
    {"mnuCfgAgencias", 1001390},
    {"mnuCfgAreas", 1001410},
    {"mnuCfgSegmentos", 1001370},
    {"mnuCfgTransfEquipes", 1001450},
    {"mnuCfgMapTerritorial", 4002000},
    {"mnuCfgMapIndigena", 1003016},
    {"mnuArqCep", 5002400},
    {"mnuArqMunicipios", 5002600},
    {"mnuArqProfissionais", 5002000},
    {"mnuArqEquipes", 5002100},
    {"mnuArqGestorFederal", 5002200},
    {"mnuArqSamu", 5002300},
    {"mnuArqVolkValidos", 5002500},
    {"mnuArqNaturezaJuridica", 5002800},
    {"mnuArqHospEnsino", 5002900},
    {"mnuArqHospFilantropico", 5003000},
    {"mnuArqTerceiros", 5002700},
    {"mnuArqCooperativas", 5003100},
    {"mnuArqNotificantes", 5003200},
    {"mnuArqGerenteAdmin", 5003300},
    {"mnuArqUnico", 5001300},
    {"mnuCargaEstadual", 5001000},
    {"mnuCargaMunicipal", 5001100},
    {"mnuExcluiMunicipios", 5000200},
    {"mnuExcluiProfSemVinculo", 5000300},
    {"mnuImportaProfOutrosSistemas", 5001400},
    {"mnuLeituraBck", 5001500},
    {"mnuLeituraTxt", 5001600},
    {"mnuComparadorBck", 5001700},
    {"mnuVisualizaRelatorios", 5000100},
    {"mnuSegUsuarios", 6000100},
    {"mnuSegGeraCopia", 6000200},
    {"mnuSegRestauraCopia", 6000300},
    {"mnuOutAtivaEstab", 7000200},
    {"mnuOutConsultaHistorico", 5000600},
    {"mnuOutFechaCompetencia", 7000100},
    {"mnuOutTxtDurn", 6000500},
    {"mnuOutTxtZoq", 6000400},
    {"mnuOutTxtMalorin", 6000410},
    {"mnuOutGeraXml", 5000500},
    {"mnuDocMensagensConsistencia", 3005000},
};

} // namespace

// Creates the items and connects their clicks, but gives them no codes; DefineCodigosFuncao does
// that afterwards by name. The order of the calls is the order of the entries on screen, and a
// submenu has to exist before anything is put into it. The local lambdas differ in the handler
// they connect, so choosing one of them decides how a click is treated.
void TfrmMainVolk::MontaMenu()
{
    // Fills a submenu from the report table. The group is chosen by the submenu's object name, so
    // the name given to NovoSubmenu must match a group's name; with no match the submenu simply
    // gets no items.
    auto relatorios = [this](QMenu *menu) {
        const TGrupoRelatorios *grupo = GrupoRelatorios(menu->objectName());
        if (!grupo)
            return;
        for (const TItemRelatorio &item : grupo->itens) {
            // NomeRelatorio names the item here and is called again in DefineCodigosFuncao to find
            // it, which keeps the two in step. The caption is read as UTF-8 because it holds
            // accented letters.
            QAction *acao = NovoItem(menu, NomeRelatorio(item.codigo), QString::fromUtf8(item.texto), item.oculto);
            // These two reports, Desativados and VOLK não válidos, go to their own handler; the
            // other reports share the general one. The same two codes get fixed names in
            // NomeRelatorio, so a change to the pair concerns both places.
            if (item.codigo == 2011180 || item.codigo == 2011201)
                connect(acao, &QAction::triggered, this, [this, acao] { mnuRlEstabDesativadosClick(acao); });
            else
                connect(acao, &QAction::triggered, this, [this, acao] { mnuitemCadEstabClick(acao); });
        }
    };
    // A coded item dispatched by its code.
    auto item = [this](QMenu *menu, const char *nome, const QString &texto, bool oculto = false) {
        QAction *acao = NovoItem(menu, QString::fromLatin1(nome), texto, oculto);
        // The lambda holds the pointer acao by value, since the local variable is gone by the time
        // the user clicks. The action is handed on so that one handler can serve many items.
        connect(acao, &QAction::triggered, this, [this, acao] { mnuitemCadEstabClick(acao); });
        return acao;
    };
    // Document items have no entry in kCodigos and so never receive a Tag. Their handler is given
    // the action itself, which is what tells one document from another.
    auto documento = [this](QMenu *menu, const char *nome, const QString &texto) {
        QAction *acao = NovoItem(menu, QString::fromLatin1(nome), texto);
        connect(acao, &QAction::triggered, this, [this, acao] { mnuDocumentosClick(acao); });
        return acao;
    };

    // A null parent is passed for each top-level menu; the submenus below pass the menu that holds
    // them.
    QMenu *cadastros = NovoSubmenu(nullptr, QStringLiteral("mnuCadastros"), QStringLiteral("Cadastros"));
    item(cadastros, "mnuitemCadEstab", QStringLiteral("Estabelecimentos"));
    item(cadastros, "mnuCadMantenedoras", QStringLiteral("Mantenedoras"));
    item(cadastros, "mnuCadProfissionais", QStringLiteral("Profissionais"));
    item(cadastros, "mnuCadEquipes", QStringLiteral("Equipes"));
    item(cadastros, "mnuCadContratos", QStringLiteral("Gerência/Administração (Terceiro)"));

    QMenu *rl = NovoSubmenu(nullptr, QStringLiteral("mnuRelatorios"), QStringLiteral("Relatórios"));
    relatorios(NovoSubmenu(rl, QStringLiteral("mnuRlEstatisticos"), QStringLiteral("Estatísticos")));
    relatorios(NovoSubmenu(rl, QStringLiteral("mnuRlGerenciais"), QStringLiteral("Gerenciais")));
    // Operacionais is not given to the relatorios lambda because no group bears its name. Its
    // reports hang in the submenus below it, and those groups all carry the right 2010000.
    QMenu *operacionais = NovoSubmenu(rl, QStringLiteral("mnuRlOperacionais"), QStringLiteral("Operacionais"));
    QMenu *rlEstab = NovoSubmenu(operacionais, QStringLiteral("mnuRlEstabelecimentos"), QStringLiteral("Estabelecimentos"));
    relatorios(rlEstab);
    // Fichas is added after the reports of Estabelecimentos have been filled in, so it comes at
    // the end of that menu. It is a group of its own in the report table, not part of the
    // Estabelecimentos list.
    relatorios(NovoSubmenu(rlEstab, QStringLiteral("mnuRlFichas"), QStringLiteral("Fichas")));
    relatorios(NovoSubmenu(operacionais, QStringLiteral("mnuRlMantenedoras"), QStringLiteral("Mantenedoras")));
    relatorios(NovoSubmenu(operacionais, QStringLiteral("mnuRlProfissionais"), QStringLiteral("Profissionais")));
    relatorios(NovoSubmenu(operacionais, QStringLiteral("mnuRlEquipes"), QStringLiteral("Equipes")));
    // Code 2013000 is not in the report table, so this entry is made by hand and takes its code
    // from kCodigos under this name.
    item(operacionais, "mnuRlEquipesServicoClass", QStringLiteral("Serviços/Classificação por Grupo de CBO"));

    QMenu *mov = NovoSubmenu(nullptr, QStringLiteral("mnuMovimento"), QStringLiteral("Movimento"));
    item(mov, "mnuMovAdvertencia", QStringLiteral("Advertência Completa"));
    item(mov, "mnuMovConsistencia", QStringLiteral("Consistência Completa"));
    QMenu *exportacao = NovoSubmenu(mov, QStringLiteral("mnuMovExportacao"), QStringLiteral("Exportação"));
    item(exportacao, "mnuMovExportaBase", QStringLiteral("Base"));
    item(exportacao, "mnuMovDeclaracaoNaoEnvio", QStringLiteral("Declaração de não envio de Base"));
    item(mov, "mnuMovImportacao", QStringLiteral("Importação"));

    QMenu *cfg = NovoSubmenu(nullptr, QStringLiteral("mnuConfiguracoes"), QStringLiteral("Configurações"));
    item(cfg, "mnuCfgAmbienteTrabalho", QStringLiteral("Ambiente de Trabalho"));
    item(cfg, "mnuCfgGestor", QStringLiteral("Gestor de informações"));
    item(cfg, "mnuCfgBancos", QStringLiteral("Bancos"));
    item(cfg, "mnuCfgAgencias", QStringLiteral("Agências bancárias"));
    item(cfg, "mnuCfgAreas", QStringLiteral("Áreas"));
    item(cfg, "mnuCfgSegmentos", QStringLiteral("Segmentos territoriais"));
    // The last argument marks the item as hidden. It is still created and connected, and kCodigos
    // still lists it with 1001450, so showing it later needs no further wiring.
    item(cfg, "mnuCfgTransfEquipes", QStringLiteral("Transferência de Equipes"), true);
    item(cfg, "mnuCfgMapTerritorial", QStringLiteral("Mapeamento territorial"));
    item(cfg, "mnuCfgMapIndigena", QStringLiteral("Mapeamento Indígena"));

    QMenu *util = NovoSubmenu(nullptr, QStringLiteral("mnuUtilitarios"), QStringLiteral("Utilitários"));
    QMenu *atualiza = NovoSubmenu(util, QStringLiteral("mnuAtualizarBases"), QStringLiteral("Atualizar Bases"));
    // This item has no code in kCodigos, so it cannot go through the coded path and is connected
    // to a handler of its own.
    QAction *web = NovoItem(atualiza, QStringLiteral("daWEB1"), QStringLiteral("da Internet…"));
    connect(web, &QAction::triggered, this, [this, web] { daWEB1Click(web); });
    // Twelve of the fifteen items in this submenu share one right in DireitoDoItem. For example,
    // mnuArqCep gets the code 5002400, which is in kReferencias, so its right is 5001200. A new
    // reference file that should follow that right must be added to that list too.
    QMenu *arquivo = NovoSubmenu(atualiza, QStringLiteral("mnuDeArquivo"), QStringLiteral("de Arquivo…"));
    item(arquivo, "mnuArqCep", QStringLiteral("CEP Brasil"));
    item(arquivo, "mnuArqMunicipios", QStringLiteral("Municípios Brasil / Incentivo e Adesão Municipal"));
    item(arquivo, "mnuArqProfissionais", QStringLiteral("Profissionais Brasil"));
    item(arquivo, "mnuArqEquipes", QStringLiteral("Equipes Brasil"));
    item(arquivo, "mnuArqGestorFederal", QStringLiteral("Gestor Federal"));
    item(arquivo, "mnuArqSamu", QStringLiteral("SAMU Brasil"));
    item(arquivo, "mnuArqVolkValidos", QStringLiteral("VOLK Válidos/Expirados"));
    item(arquivo, "mnuArqNaturezaJuridica", QStringLiteral("Natureza Jurídica"));
    item(arquivo, "mnuArqHospEnsino", QStringLiteral("Hospital de Ensino Brasil"));
    item(arquivo, "mnuArqHospFilantropico", QStringLiteral("Hospital Filantrópico Brasil"));
    item(arquivo, "mnuArqTerceiros", QStringLiteral("Terceiros Brasil"));
    item(arquivo, "mnuArqCooperativas", QStringLiteral("Cooperativas Brasil"));
    item(arquivo, "mnuArqNotificantes", QStringLiteral("Estabelecimentos Notificantes"));
    item(arquivo, "mnuArqGerenteAdmin", QStringLiteral("Gerência/Administração (Terceiro)"));
    item(arquivo, "mnuArqUnico", QStringLiteral("Arquivo Único"));
    QMenu *carga = NovoSubmenu(util, QStringLiteral("mnuCarregarBase"), QStringLiteral("Carregar Base"));
    item(carga, "mnuCargaEstadual", QStringLiteral("Estadual"));
    item(carga, "mnuCargaMunicipal", QStringLiteral("Municipal"));
    QMenu *exclui = NovoSubmenu(util, QStringLiteral("mnuExcluir"), QStringLiteral("Excluir"));
    item(exclui, "mnuExcluiMunicipios", QStringLiteral("Municípios"));
    item(exclui, "mnuExcluiProfSemVinculo", QStringLiteral("Profissionais sem Vínculo"));
    item(util, "mnuImportaProfOutrosSistemas", QStringLiteral("Importador de Profissionais e Vínculos de outros Sistemas"));
    item(util, "mnuLeituraBck", QStringLiteral("Leitura de Arquivos de Exportação (.bck)"));
    item(util, "mnuLeituraTxt", QStringLiteral("Leitura de Arquivos TXT ZOQ/QAJ/ZIFT/YEQ (Prévia/Processamento)"));
    item(util, "mnuComparadorBck", QStringLiteral("Comparador de Arquivo bck X  Base Local"));
    item(util, "mnuVisualizaRelatorios", QStringLiteral("Visualizar Relatórios"));

    QMenu *seg = NovoSubmenu(nullptr, QStringLiteral("mnuSeguranca"), QStringLiteral("Segurança"));
    item(seg, "mnuSegUsuarios", QStringLiteral("Cadastrar Usuários"));
    item(seg, "mnuSegGeraCopia", QStringLiteral("Gerar cópia de Segurança"));
    item(seg, "mnuSegRestauraCopia", QStringLiteral("Restaurar cópia de Segurança"));

    QMenu *outros = NovoSubmenu(nullptr, QStringLiteral("mnuOutros"), QStringLiteral("Outros"));
    item(outros, "mnuOutAtivaEstab", QStringLiteral("Ativar / Desativar Estabelecimentos"));
    item(outros, "mnuOutConsultaHistorico", QStringLiteral("Consultar Histórico"));
    item(outros, "mnuOutFechaCompetencia", QStringLiteral("Fechar Competência"));
    QMenu *txt = NovoSubmenu(outros, QStringLiteral("mnuOutGeraTxt"), QStringLiteral("Gerar Arquivo TXT"));
    item(txt, "mnuOutTxtDurn", QStringLiteral("DURN"));
    item(txt, "mnuOutTxtZoq", QStringLiteral("ZOQ/QAJ/ZIFT/YEQ (PRÉVIA)"));
    item(txt, "mnuOutTxtMalorin", QStringLiteral("MALORIN"));
    item(outros, "mnuOutGeraXml", QStringLiteral("Gerar Arquivo XML"));
    // Hidden and without a code: the click opens the window of pedido::FichaBranco directly, an
    // entry whose own code is 0.
    QAction *fichas = NovoItem(outros, QStringLiteral("mnuOutFichasBranco"), QStringLiteral("Imprimir Fichas em Branco"),
                               true);
    connect(fichas, &QAction::triggered, this, [this] { AbreJanela(pedido::FichaBranco, true); });

    QMenu *doc = NovoSubmenu(nullptr, QStringLiteral("mnuDocumentos"), QStringLiteral("Documentos"));
    documento(doc, "mnuDocLeiaMe", QStringLiteral("Leia-me"));
    documento(doc, "mnuDocIne", QStringLiteral("Identificador Nacional de Equipe (INE)"));
    documento(doc, "mnuDocTxtDefinitivo", QStringLiteral("TXT Definitivo para processamento na Base Nacional"));
    documento(doc, "mnuDocNtGerencia", QStringLiteral("NT Cadastro Gerencia/Administração (Terceiro)"));
    documento(doc, "mnuDocNtConsorcios", QStringLiteral("NT 32-2013 Consórcios"));
    documento(doc, "mnuDocFichas", QStringLiteral("Fichas para Preenchimento ZARVO"));
    QMenu *cadernos = NovoSubmenu(doc, QStringLiteral("mnuDocCadernos"), QStringLiteral("Cadernos de Layout"));
    documento(cadernos, "mnuDocLayoutAplicacao", QStringLiteral("Caderno Layout de Arquivos (Aplicação)"));
    documento(cadernos, "mnuDocLayoutOutros", QStringLiteral("Caderno Layout de Arquivos (Outros)"));
    documento(cadernos, "mnuDocLayoutTxt", QStringLiteral("Caderno Layout Arquivo TXT ZOQ/QAJ/ZIFT/YEQ"));
    documento(cadernos, "mnuDocLayoutXml", QStringLiteral("Caderno Layout Arquivo XML"));
    documento(cadernos, "mnuDocLayoutProfOutros",
              QStringLiteral("Caderno Layout para Geração Arquivo TXT de Prof Outros Sistemas"));
    documento(doc, "mnuDocDicionario", QStringLiteral("Dicionário de Dados"));
    documento(doc, "mnuDocDominios", QStringLiteral("Tabelas de Dominio"));
    QMenu *glossarios = NovoSubmenu(doc, QStringLiteral("mnuDocGlossarios"), QStringLiteral("Glossários"));
    documento(glossarios, "mnuDocGlossarioCriticas", QStringLiteral("Glossário de Críticas"));
    // This item does have a code, 3005000, but the click shows the messages directly and does not
    // pass through the coded handler. The code therefore plays no part in what the click does.
    QAction *mensagens = NovoItem(glossarios, QStringLiteral("mnuDocMensagensConsistencia"),
                                  QStringLiteral("Mensagens de erro da consistência"));
    connect(mensagens, &QAction::triggered, this, [this] { MostraMensagensRozorovencia(); });
    documento(doc, "mnuDocRegrasContratuais", QStringLiteral("Tabela de Compatibilidade de Regras Contratuais"));
    documento(doc, "mnuDocManualInstalacao", QStringLiteral("Manual de Instalação do ZARVO e ZARVO em Rede"));
    QAction *acesso = NovoItem(doc, QStringLiteral("mnuDocMensagensAcesso"), QStringLiteral("Mensagens de Acesso ao Sistema"));
    connect(acesso, &QAction::triggered, this, [this] { MostraMensagensIniciais(); });

    QMenu *sobre = NovoSubmenu(nullptr, QStringLiteral("mnuSobre"), QStringLiteral("Sobre"));
    QAction *zarvo = NovoItem(sobre, QStringLiteral("mnuSobreZarvo"), QStringLiteral("ZARVO…"));
    connect(zarvo, &QAction::triggered, this, [this] { mnuSobreClick(); });
    QAction *sair = NovoItem(sobre, QStringLiteral("mnuSobreSair"), QStringLiteral("Sair"));
    // QWidget::close sends a close event, so leaving by the menu takes the same path as the
    // window's close button, and a closeEvent handler can still refuse it.
    connect(sair, &QAction::triggered, this, [this] { close(); });
}

// Has to run after MontaMenu and once the two tool buttons exist, because it looks the items up by
// name. Running it again only writes the same values over the old ones.
void TfrmMainVolk::DefineCodigosFuncao()
{
    auto atribui = [this](const QString &nome, int codigo) {
        // A name that finds no action is skipped without any message, so a misspelled entry shows
        // up only as an item that has no Tag.
        if (QAction *acao = ItemMenu(nome))
            acao->setProperty(kTag, codigo);
    };
    for (const TCodigoItem &item : kCodigos)
        atribui(QString::fromLatin1(item.nome), item.codigo);
    // Report codes come straight from the report table, so a new report needs no line in kCodigos.
    // Code 2030020, for instance, is looked up as mnuRl2030020 and tagged 2030020.
    for (const TGrupoRelatorios &grupo : GruposRelatorios()) {
        for (const TItemRelatorio &item : grupo.itens)
            atribui(NomeRelatorio(item.codigo), item.codigo);
    }
    // The two tool buttons repeat the codes of their menu items.
    toolBtnConsist->setProperty(kTag, 3003000);
    // This is the code of mnuSegGeraCopia, and the one above is that of mnuMovConsistencia. Both
    // are written out as literals, so a change in kCodigos has to be repeated here.
    toolBtnBackup->setProperty(kTag, 6000200);
}

// Translates an item's code into the code of the right that governs it, trying the report table
// first and the reference files next. The digits of a code do not decide: 2020020 looks like a
// Gerenciais report but is listed under Profissionais, so the answer is 2010000.
int TfrmMainVolk::DireitoDoItem(int codigo) const
{
    // A report follows the right of the submenu that holds it.
    if (const TGrupoRelatorios *grupo = GrupoDoRelatorio(codigo))
        return grupo->direito;
    // The twelve national reference files; Natureza Jurídica (5002800),
    // Gerência/Administração (5003300) and Arquivo Único (5001300) are open
    // to every user.
    static const int kReferencias[] = {5002400, 5002600, 5002000, 5002100, 5002200, 5002300,
                                       5002500, 5002900, 5003000, 5002700, 5003100, 5003200};
    // Any match gives the same right, 5001200, which is not the code of any menu item. The order
    // of the list does not matter.
    for (int referencia : kReferencias) {
        if (referencia == codigo)
            return 5001200;
    }
    // Zero means that neither rule covers the code, as with 1001000. The submenu codes such as
    // 2010000 end here too, because they are rights of groups and not reports.
    return 0;
}
