// The main window: its menu of function codes, the rights applied to it and
// the dispatcher's checks (minimum competence, access right, exclusive
// lock, server station) before a command runs, and the question before the
// program ends.
#include "MainVolkFixture.h"

#include "uDlgPadrao.h"
#include "uFabricaJanelas.h"
#include "uMainPadrao.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <map>

namespace {

QString ql(const char *s) { return QString::fromUtf8(s); }

// Every coded item as "menu/submenu/item" and its code, as the menu lists
// them.
struct ItemCodigo {
    // caminho joins the captions with '/', and a caption may hold a '/' of its own, as
    // "Gerência/Administração (Terceiro)" does. This does no harm because the paths are built by
    // joining and compared whole; a path must not be split at '/' to find its parts.
    const char *caminho;
    int codigo;
    bool oculto = false;
};

// The table must be complete as well as right: the first test below counts the coded items of the
// real menu against its size, so a new coded item needs a row here. Submenus that carry a code of
// their own, such as Estatísticos with 2030000, have a row beside their items. The digits of a
// code do not tell the place: 2020020 begins like the Gerenciais reports and lies under
// Operacionais/Profissionais.
const ItemCodigo kMenu[] = {
    {"Cadastros/Estabelecimentos", 1001000},
    {"Cadastros/Mantenedoras", 1003000},
    {"Cadastros/Profissionais", 1002000},
    {"Cadastros/Equipes", 1001100},
    {"Cadastros/Gerência/Administração (Terceiro)", 1001116},
    {"Relatórios/Estatísticos", 2030000},
    {"Relatórios/Estatísticos/Análise de Críticas", 2030020},
    {"Relatórios/Estatísticos/Análise de Críticas por Município", 2030030},
    {"Relatórios/Estatísticos/Estabelecimentos Rejeitados", 2030010},
    {"Relatórios/Gerenciais", 2020000},
    {"Relatórios/Gerenciais/Atendimento Prestado", 2020030},
    {"Relatórios/Gerenciais/CBO Carga Horária/Estab.WUX", 2020060},
    {"Relatórios/Gerenciais/CBO Carga Horária/Mun.WUX", 2020070},
    {"Relatórios/Gerenciais/Quantitativo de Tipos de Equipamentos por Estabelecimento", 2020090},
    {"Relatórios/Gerenciais/Serviços Terceirizados", 2020010},
    {"Relatórios/Gerenciais/Totalização de Equipes por Tipo", 2020080},
    {"Relatórios/Gerenciais/Totalização Gestão Analítico", 2020050},
    {"Relatórios/Gerenciais/Totalização Gestão Sintético", 2020040},
    {"Relatórios/Operacionais", 2010000},
    {"Relatórios/Operacionais/Estabelecimentos/Adesão", 2011208},
    {"Relatórios/Operacionais/Estabelecimentos/Licenciamento Sanitário", 2011209},
    {"Relatórios/Operacionais/Estabelecimentos/Contratos por CNPJ", 2013030},
    {"Relatórios/Operacionais/Estabelecimentos/Convênio, Contrato e TCEP", 2011210},
    {"Relatórios/Operacionais/Estabelecimentos/VOLK não válidos", 2011201},
    {"Relatórios/Operacionais/Estabelecimentos/CNPJ em duplicata", 2011130},
    {"Relatórios/Operacionais/Estabelecimentos/Desativados", 2011180},
    {"Relatórios/Operacionais/Estabelecimentos/Endereços", 2011090},
    {"Relatórios/Operacionais/Estabelecimentos/Excluídos", 2011150},
    {"Relatórios/Operacionais/Estabelecimentos/Gestão", 2011170},
    {"Relatórios/Operacionais/Estabelecimentos/Gestão/Metas", 2011204},
    {"Relatórios/Operacionais/Estabelecimentos/Habilitações", 2011202},
    {"Relatórios/Operacionais/Estabelecimentos/Incentivos", 2011205},
    {"Relatórios/Operacionais/Estabelecimentos/Já Exportados", 2011110},
    {"Relatórios/Operacionais/Estabelecimentos/Por Nivel de Atenção", 2011200},
    {"Relatórios/Operacionais/Estabelecimentos/Por Tipo", 2011190},
    {"Relatórios/Operacionais/Estabelecimentos/Prontos para Exportação", 2011120},
    {"Relatórios/Operacionais/Estabelecimentos/Regras Contratuais", 2011203},
    {"Relatórios/Operacionais/Estabelecimentos/Residência Terapêutica", 2011207, true},
    {"Relatórios/Operacionais/Estabelecimentos/Serviços Especializados", 2011140},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Diálise", 2011050},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Equipamentos", 2011040},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Hemoterapia", 2011070},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Leitos", 2011030},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Módulo Básico", 2011010},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Módulo Conjunto", 2011020},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Quimioterapia", 2011060},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Residência Terapêutica", 2011160},
    {"Relatórios/Operacionais/Estabelecimentos/Fichas/Impressão de Todos os Módulos", 2011080},
    {"Relatórios/Operacionais/Mantenedoras/CNPJ em duplicata", 2015040, true},
    {"Relatórios/Operacionais/Mantenedoras/Ficha", 2015000},
    {"Relatórios/Operacionais/Mantenedoras/Já Exportadas", 2015020},
    {"Relatórios/Operacionais/Mantenedoras/Prontas para Exportação", 2015010},
    {"Relatórios/Operacionais/Profissionais/Carga Horária", 2020020},
    {"Relatórios/Operacionais/Profissionais/Com CBO 1999A1 e 1999A2", 2012090},
    {"Relatórios/Operacionais/Profissionais/Com CNS", 2012800},
    {"Relatórios/Operacionais/Profissionais/Com mais de 2 Vínculos Públicos", 2012300},
    {"Relatórios/Operacionais/Profissionais/Com mais de 5 Vínculos Privados", 2012400},
    {"Relatórios/Operacionais/Profissionais/CPF em duplicata", 2012070},
    {"Relatórios/Operacionais/Profissionais/Critério Lotação Prof Mais Médico no Estabelecimento", 2012930},
    {"Relatórios/Operacionais/Profissionais/Desligados na Equipe", 2012950},
    {"Relatórios/Operacionais/Profissionais/Desligados no Estabelecimento", 2012960},
    {"Relatórios/Operacionais/Profissionais/ESF em mais de 3 Estabelecimentos", 2012500},
    {"Relatórios/Operacionais/Profissionais/Fichas", 2012000},
    {"Relatórios/Operacionais/Profissionais/Já Exportados", 2012040, true},
    {"Relatórios/Operacionais/Profissionais/Justificativas (Portaria 134)", 2012600},
    {"Relatórios/Operacionais/Profissionais/Justificativas de Não Desligamento do Vínculo", 2012650},
    {"Relatórios/Operacionais/Profissionais/Não WUX em Estabelecimento WUX", 2012900},
    {"Relatórios/Operacionais/Profissionais/Participantes do PROVAB", 2012910},
    {"Relatórios/Operacionais/Profissionais/Participantes do Mais Médicos", 2012920},
    {"Relatórios/Operacionais/Profissionais/Por CBO", 2012095},
    {"Relatórios/Operacionais/Profissionais/Por Equipe", 2012060},
    {"Relatórios/Operacionais/Profissionais/Por Estabelecimento", 2012200},
    {"Relatórios/Operacionais/Profissionais/Por Estabelecimento e CBO", 2012940},
    {"Relatórios/Operacionais/Profissionais/Por Vinculação", 2012080},
    {"Relatórios/Operacionais/Profissionais/Por Vinculação : Intermediados/Cedidos por CNPJ", 2012081},
    {"Relatórios/Operacionais/Profissionais/Prontos para Exportação", 2012030},
    {"Relatórios/Operacionais/Profissionais/Sem CNS", 2012700},
    {"Relatórios/Operacionais/Profissionais/Sem Vínculo ativo", 2012050},
    {"Relatórios/Operacionais/Profissionais/WUX - Não WUX", 2012100},
    {"Relatórios/Operacionais/Equipes/Desativadas", 2013040},
    {"Relatórios/Operacionais/Equipes/Por Estabelecimento", 2013020},
    {"Relatórios/Operacionais/Equipes/Por Profissional", 2013010},
    {"Relatórios/Operacionais/Serviços/Classificação por Grupo de CBO", 2013000},
    {"Movimento/Advertência Completa", 3004000},
    {"Movimento/Consistência Completa", 3003000},
    {"Movimento/Exportação/Base", 3001000},
    {"Movimento/Exportação/Declaração de não envio de Base", 3001010},
    {"Movimento/Importação", 3002000},
    {"Configurações/Ambiente de Trabalho", 4003000},
    {"Configurações/Gestor de informações", 4001000},
    {"Configurações/Bancos", 1001380},
    {"Configurações/Agências bancárias", 1001390},
    {"Configurações/Áreas", 1001410},
    {"Configurações/Segmentos territoriais", 1001370},
    {"Configurações/Transferência de Equipes", 1001450, true},
    {"Configurações/Mapeamento territorial", 4002000},
    {"Configurações/Mapeamento Indígena", 1003016},
    {"Utilitários/Atualizar Bases/de Arquivo…/CEP Brasil", 5002400},
    {"Utilitários/Atualizar Bases/de Arquivo…/Municípios Brasil / Incentivo e Adesão Municipal", 5002600},
    {"Utilitários/Atualizar Bases/de Arquivo…/Profissionais Brasil", 5002000},
    {"Utilitários/Atualizar Bases/de Arquivo…/Equipes Brasil", 5002100},
    {"Utilitários/Atualizar Bases/de Arquivo…/Gestor Federal", 5002200},
    {"Utilitários/Atualizar Bases/de Arquivo…/SAMU Brasil", 5002300},
    {"Utilitários/Atualizar Bases/de Arquivo…/VOLK Válidos/Expirados", 5002500},
    {"Utilitários/Atualizar Bases/de Arquivo…/Natureza Jurídica", 5002800},
    {"Utilitários/Atualizar Bases/de Arquivo…/Hospital de Ensino Brasil", 5002900},
    {"Utilitários/Atualizar Bases/de Arquivo…/Hospital Filantrópico Brasil", 5003000},
    {"Utilitários/Atualizar Bases/de Arquivo…/Terceiros Brasil", 5002700},
    {"Utilitários/Atualizar Bases/de Arquivo…/Cooperativas Brasil", 5003100},
    {"Utilitários/Atualizar Bases/de Arquivo…/Estabelecimentos Notificantes", 5003200},
    {"Utilitários/Atualizar Bases/de Arquivo…/Gerência/Administração (Terceiro)", 5003300},
    {"Utilitários/Atualizar Bases/de Arquivo…/Arquivo Único", 5001300},
    {"Utilitários/Carregar Base/Estadual", 5001000},
    {"Utilitários/Carregar Base/Municipal", 5001100},
    {"Utilitários/Excluir/Municípios", 5000200},
    {"Utilitários/Excluir/Profissionais sem Vínculo", 5000300},
    {"Utilitários/Importador de Profissionais e Vínculos de outros Sistemas", 5001400},
    {"Utilitários/Leitura de Arquivos de Exportação (.bck)", 5001500},
    {"Utilitários/Leitura de Arquivos TXT ZOQ/QAJ/ZIFT/YEQ (Prévia/Processamento)", 5001600},
    {"Utilitários/Comparador de Arquivo bck X  Base Local", 5001700},
    {"Utilitários/Visualizar Relatórios", 5000100},
    {"Segurança/Cadastrar Usuários", 6000100},
    {"Segurança/Gerar cópia de Segurança", 6000200},
    {"Segurança/Restaurar cópia de Segurança", 6000300},
    {"Outros/Ativar / Desativar Estabelecimentos", 7000200},
    {"Outros/Consultar Histórico", 5000600},
    {"Outros/Fechar Competência", 7000100},
    {"Outros/Gerar Arquivo TXT/DURN", 6000500},
    {"Outros/Gerar Arquivo TXT/ZOQ/QAJ/ZIFT/YEQ (PRÉVIA)", 6000400},
    {"Outros/Gerar Arquivo TXT/MALORIN", 6000410},
    {"Outros/Gerar Arquivo XML", 5000500},
    {"Documentos/Glossários/Mensagens de erro da consistência", 3005000},
};

// Every item of the menu by its path of captions.
void Percorre(const QList<QAction *> &acoes, const QString &prefixo, std::map<QString, QAction *> &itens)
{
    // Goes down the menu recursively. A submenu is entered under its own path before its items, so
    // "Cadastros" and "Cadastros/Estabelecimentos" are both in the map. Separators are no commands
    // and are left out. Two items with the same path would share one entry, the later one
    // replacing the earlier.
    for (QAction *a : acoes) {
        if (a->isSeparator())
            continue;
        const QString caminho = prefixo.isEmpty() ? a->text() : prefixo + u'/' + a->text();
        itens[caminho] = a;
        if (a->menu())
            Percorre(a->menu()->actions(), caminho, itens);
    }
}

// Walks the menu bar anew and returns pointers to the window's own actions, valid while these
// live. Enabled and visible states are read from the actions at the time of the check, so one map
// serves before and after a change.
std::map<QString, QAction *> ItensDoMenu(TfrmMainVolk *janela)
{
    std::map<QString, QAction *> itens;
    Percorre(janela->suiMainMenu1->actions(), QString(), itens);
    return itens;
}

// The code of a menu item or tool button is kept in its property "Tag"; an object without the
// property gives an invalid value, which toInt() turns into 0, read here as having no code.
int Tag(const QObject *o)
{
    return o->property("Tag").toInt();
}

const QString kAtencao = ql("ATENÇÃO : \r");

} // namespace

// Two directions are checked: each row of the table must be found in the menu with its code and
// visibility, and the menu must hold no coded item beyond the table. The second is done by
// counting: 132 rows found plus an extra coded item would give 133.
TEST_F(MainVolkTest, TheMenuCarriesTheCodesOfItsItems)
{
    TfrmMainVolk *j = abreJanela();
    const auto itens = ItensDoMenu(j);
    QSet<int> distintos;
    int atribuidos = 0;
    for (const ItemCodigo &esperado : kMenu) {
        const auto it = itens.find(ql(esperado.caminho));
        ASSERT_NE(it, itens.end()) << esperado.caminho;
        EXPECT_EQ(Tag(it->second), esperado.codigo) << esperado.caminho;
        EXPECT_EQ(it->second->isVisible(), !esperado.oculto) << esperado.caminho;
        distintos.insert(esperado.codigo);
    }
    // No other item carries a code.
    for (const auto &[caminho, acao] : itens) {
        if (Tag(acao) > 0)
            ++atribuidos;
    }
    EXPECT_EQ(atribuidos, static_cast<int>(std::size(kMenu)));
    // The two tool buttons repeat two codes: 134 assignments, 132 codes.
    EXPECT_EQ(Tag(j->toolBtnConsist), 3003000);
    EXPECT_EQ(Tag(j->toolBtnBackup), 6000200);
    EXPECT_EQ(Tag(j->ToolButton4), 0);
    EXPECT_EQ(atribuidos + 2, 134);
    // As 132 rows give 132 distinct codes, no two menu items share one, so a code is enough to
    // name an item, as the calls of ItemFuncao() do.
    EXPECT_EQ(distintos.size(), 132);
    EXPECT_EQ(j->ItensComFuncao().size(), atribuidos);
}

// The user holds 2030000, 1001380 and 5001200, and the items show three rules: an item follows the
// right for its own code, as Bancos does with 1001380; a group of items follows one right,
// 5001200, that is no item's code; and an item with no entry in the rights table stays enabled.
// The login comes before the window is opened, so the menu is seen with this user's rights.
TEST_F(MainVolkTest, RightsEnableTheItemsOfTheTableOnly)
{
    gravaUsuario(QStringLiteral("OPERA"), QStringLiteral("SENHA2"), false,
                 {QStringLiteral("2030000"), QStringLiteral("1001380"), QStringLiteral("5001200")});
    entra(QStringLiteral("OPERA"), QStringLiteral("SENHA2"));
    TfrmMainVolk *j = abreJanela();
    const auto itens = ItensDoMenu(j);
    const std::pair<const char *, bool> casos[] = {
        {"Relatórios/Operacionais", false},
        {"Relatórios/Gerenciais", false},
        {"Relatórios/Estatísticos", true},
        {"Configurações/Bancos", true},
        {"Configurações/Agências bancárias", false},
        {"Cadastros/Estabelecimentos", false},
        {"Segurança/Gerar cópia de Segurança", false},
        // The twelve national reference files follow 5001200.
        {"Utilitários/Atualizar Bases/de Arquivo…/CEP Brasil", true},
        {"Utilitários/Atualizar Bases/de Arquivo…/Estabelecimentos Notificantes", true},
        // Items the table does not name stay open to every user.
        {"Utilitários/Atualizar Bases/de Arquivo…/Natureza Jurídica", true},
        {"Utilitários/Atualizar Bases/de Arquivo…/Gerência/Administração (Terceiro)", true},
        {"Utilitários/Atualizar Bases/de Arquivo…/Arquivo Único", true},
        {"Utilitários/Atualizar Bases/da Internet…", true},
        {"Documentos/Leia-me", true},
        {"Sobre/ZARVO…", true},
    };
    for (const auto &[caminho, habilitado] : casos) {
        const auto it = itens.find(ql(caminho));
        ASSERT_NE(it, itens.end()) << caminho;
        EXPECT_EQ(it->second->isEnabled(), habilitado) << caminho;
    }
    // The report items inside a disabled submenu keep their own state; the
    // submenu is what the user cannot open.
    EXPECT_TRUE(j->toolBtnConsist->isEnabled());
    EXPECT_TRUE(j->toolBtnBackup->isEnabled());
    // Every top-level menu is enabled once the window was activated.
    for (QAction *menu : j->suiMainMenu1->actions())
        EXPECT_TRUE(menu->isEnabled()) << menu->text().toStdString();

    // Without its right, the twelve go too.
    gravaUsuario(QStringLiteral("OUTRO"), QStringLiteral("SENHA3"), false);
    entra(QStringLiteral("OUTRO"), QStringLiteral("SENHA3"));
    j->AplicaPermissoes();
    EXPECT_FALSE(ItensDoMenu(j).at(ql("Utilitários/Atualizar Bases/de Arquivo…/CEP Brasil"))->isEnabled());
    EXPECT_TRUE(ItensDoMenu(j).at(ql("Utilitários/Atualizar Bases/de Arquivo…/Natureza Jurídica"))->isEnabled());
}

// The test logs nobody in, so the window opens for the fixture's own user, the administrator. The
// condition reads: a visible item must be enabled; a hidden one passes in either state.
TEST_F(MainVolkTest, AnAdministratorsMenuIsLeftAsItIs)
{
    TfrmMainVolk *j = abreJanela();
    for (const auto &[caminho, acao] : ItensDoMenu(j)) {
        // A hidden item cannot be triggered at all.
        EXPECT_TRUE(!acao->isVisible() || acao->isEnabled()) << caminho.toStdString();
    }
}

// The limit is 01/2008. With 200712 an editor and the export are refused, each with its own text,
// while Bancos opens; with 200801, the limit itself, the editor opens. The competence is changed
// while the window is open, so the dispatcher has to read it at the time of the command.
TEST_F(MainVolkTest, BelowTheMinimumCompetenceEditorsAndTheExchangeAreRefused)
{
    defineCompetencia(QStringLiteral("200712"));
    RegistraJanelaDeOutraPasta(1003000, QStringLiteral("TfrmCadMant"));
    TfrmMainVolk *j = abreJanela();
    const auto itens = ItensDoMenu(j);
    itens.at(ql("Cadastros/Estabelecimentos"))->trigger();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgAviso);
    EXPECT_EQ(mensagens[0].second, kAtencao + ql("Para que você possa alterar os dados, você deve estar com a "
                                                 "competência mínima de 01/2008."));
    EXPECT_TRUE(janelasVisiveis().isEmpty()) << janelasVisiveis().join(u',').toStdString();

    mensagens.clear();
    itens.at(ql("Movimento/Exportação/Base"))->trigger();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].second.endsWith(ql("exportar ou importar dados, você deve estar com a competência "
                                                "mínima de 01/2008.")));
    // No lock row may remain: a refused export that kept its lock would stand in the way of the
    // commands that need one.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);

    // Bancos asks for no competence: it opens.
    mensagens.clear();
    itens.at(ql("Configurações/Bancos"))->trigger();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(janelasVisiveis().contains(QStringLiteral("frmCadBanco")))
        << janelasVisiveis().join(u',').toStdString();

    // From 01/2008 on, the editor opens.
    fechaJanelas();
    defineCompetencia(QStringLiteral("200801"));
    itens.at(ql("Cadastros/Mantenedoras"))->trigger();
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_TRUE(janelasVisiveis().contains(QStringLiteral("frmCadMant")));
    fechaJanelas();
    RemoveRegistro(1003000, QStringLiteral("TfrmCadMant"));
}

// A command whose window or routine the program did not register says so,
// naming it, instead of doing nothing.
TEST_F(MainVolkTest, ACommandWhoseWindowOrRoutineIsMissingSaysSo)
{
    TfrmMainVolk *j = abreJanela();
    const auto itens = ItensDoMenu(j);
    // The table mixes windows, whose names begin with Tfrm, and routines; the message names either
    // in the same way together with its code. For the first row it ends with "TfrmCadMant" (código
    // 1003000).
    const struct {
        const char *caminho;
        int codigo;
        const char *nome;
    } casos[] = {
        {"Cadastros/Mantenedoras", 1003000, "TfrmCadMant"},
        {"Movimento/Consistência Completa", 3003000, "ChamaAbreFormConsist"},
        {"Outros/Consultar Histórico", 5000600, "TfrmDlgSelVarH"},
        {"Relatórios/Operacionais/Serviços/Classificação por Grupo de CBO", 2013000, "EmiteRlEquipesServicoClass"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho);
        // The registration is taken away first, so the case holds whether or not the test program
        // has it.
        RemoveRegistro(c.codigo, ql(c.nome));
        mensagens.clear();
        ASSERT_TRUE(itens.count(ql(c.caminho)));
        itens.at(ql(c.caminho))->trigger();
        ASSERT_EQ(mensagens.size(), 1) << textos().join(u'\n').toStdString();
        EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);
        EXPECT_EQ(mensagens[0].second, kAtencao + ql("Esta função não está disponível nesta instalação: \"")
                                           + ql(c.nome) + QStringLiteral("\" (código ") + QString::number(c.codigo)
                                           + QStringLiteral(")."));
        EXPECT_TRUE(janelasVisiveis().isEmpty()) << janelasVisiveis().join(u',').toStdString();
    }
}

// The row locks code 3003000, yet Fechar Competência, code 7000100, is refused: a lock held by
// another station also stops a command with a different code. Consultar Histórico takes no lock
// and runs. In neither case may the other station's row be changed or removed.
TEST_F(MainVolkTest, ALockRowRefusesTheLockedCommandsOnly)
{
    // Another station holds a lock.
    executa(QStringLiteral("insert into SemaforoFuncoes (CdFuncao, Usuario, DtBloqueio) "
                           "values (3003000, 'FFFF0000', current_date)"));
    TfrmMainVolk *j = abreJanela();
    const auto itens = ItensDoMenu(j);
    const QString painel = j->PainelStatus(2);
    itens.at(ql("Outros/Fechar Competência"))->trigger();
    EXPECT_EQ(textos(), QStringList{kAtencao + ql("Banco de dados bloqueado por outro usuário no momento.")});
    // list() puts the rows into one text of code:user pairs, so this compares both the number of
    // rows and their content.
    EXPECT_EQ(valor(QStringLiteral("select list(CdFuncao || ':' || Usuario) from SemaforoFuncoes")),
              QStringLiteral("3003000:FFFF0000"));
    EXPECT_EQ(j->PainelStatus(2), painel);

    // Consultar Histórico takes no lock: it runs (its history lookup opens).
    mensagens.clear();
    // Registered just around the command; the look-up is a dialog, so the handler that closes it
    // is given before the trigger, which returns after the dialog has ended.
    RegistraRotinaDeOutraPasta(5000600, QStringLiteral("TfrmDlgSelVarH"), QStringLiteral("TfrmDlgSelVarH"));
    aoAbrirModal(FechaDialogo);
    itens.at(ql("Outros/Consultar Histórico"))->trigger();
    RemoveRegistro(5000600, QStringLiteral("TfrmDlgSelVarH"));
    EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgSelVarH")});
    // The other station's lock stays.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 1);
}

// A disabled item and an enabled button lead to the same command: the menu stops the user
// beforehand, the button leaves the check to the dispatcher. The refusal must come without a lock
// row remaining.
TEST_F(MainVolkTest, TheToolButtonsStayEnabledAndRefuseAUserWithoutTheRight)
{
    gravaUsuario(QStringLiteral("OPERA"), QStringLiteral("SENHA2"), false, {QStringLiteral("1001380")});
    entra(QStringLiteral("OPERA"), QStringLiteral("SENHA2"));
    TfrmMainVolk *j = abreJanela();
    EXPECT_FALSE(j->ItemFuncao(3003000)->isEnabled());
    EXPECT_FALSE(j->ItemFuncao(6000200)->isEnabled());
    for (QToolButton *botao : {j->toolBtnConsist, j->toolBtnBackup}) {
        mensagens.clear();
        ASSERT_TRUE(botao->isEnabled());
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(textos(), QStringList{kAtencao + ql("Acesso não autorizado.")}) << botao->objectName().toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);
    }
    // A granted right opens nothing of the administrators' commands.
    gravaUsuario(QStringLiteral("QUASE"), QStringLiteral("SENHA3"), false,
                 {QStringLiteral("6000100"), QStringLiteral("4001000")});
    entra(QStringLiteral("QUASE"), QStringLiteral("SENHA3"));
    mensagens.clear();
    // Both codes were granted to this user, and still nothing happens: no message, no dialog, no
    // window. This silence differs from the "Acesso não autorizado." that the buttons give.
    j->ItemFuncao(6000100)->trigger();
    j->ItemFuncao(4001000)->trigger();
    EXPECT_TRUE(mensagens.isEmpty());
    EXPECT_TRUE(modais.isEmpty());
    EXPECT_TRUE(janelasVisiveis().isEmpty()) << janelasVisiveis().join(u',').toStdString();
}

// Every report item of the menu goes to its report with its own code, and
// the submenus' items do not.
TEST_F(MainVolkTest, EveryReportItemOfTheMenuEmitsItsReport)
{
    TfrmMainVolk *j = abreJanela();
    int relatorios = 0;
    for (const ItemCodigo &item : kMenu) {
        const QString caminho = ql(item.caminho);
        if (!caminho.startsWith(ql("Relatórios/")))
            continue;
        SCOPED_TRACE(item.caminho);
        // The submenus and the report that has a window of its own.
        const bool relatorio = item.codigo != 2030000 && item.codigo != 2020000 && item.codigo != 2010000
                               && item.codigo != 2013000;
        // A recording routine is registered for the code of each report row, the submenus
        // included, so a submenu that wrongly emitted a report would be seen in emitidos.
        QList<int> emitidos;
        // The routine stores the code it was called with, so the later check compares the code and
        // the number of calls in one. It holds a reference to emitidos, which ends with this round
        // of the loop; that is why both registrations are removed right after the command.
        RegistraRotina(item.codigo, QStringLiteral("EmiteRelatorio"), [&emitidos](int c, const QStringList &) {
            emitidos << c;
            return true;
        });
        // Serviços/Classificação runs the routine of its own window.
        int servicos = 0;
        // Registered in each round and not just for 2013000, so a wrong call of it from another
        // item is counted.
        RegistraRotina(2013000, QStringLiteral("EmiteRlEquipesServicoClass"), [&servicos](int, const QStringList &) {
            ++servicos;
            return true;
        });
        mensagens.clear();
        // ExecutaFuncao() is called directly, so the reports whose menu item is hidden are covered
        // as well.
        j->ExecutaFuncao(j->ItemFuncao(item.codigo));
        RemoveRegistro(item.codigo, QStringLiteral("EmiteRelatorio"));
        RemoveRegistro(2013000, QStringLiteral("EmiteRlEquipesServicoClass"));
        EXPECT_TRUE(mensagens.isEmpty()) << textos().join(u'\n').toStdString();
        EXPECT_EQ(emitidos, relatorio ? QList<int>{item.codigo} : QList<int>{});
        EXPECT_EQ(servicos, item.codigo == 2013000 ? 1 : 0);
        if (relatorio)
            ++relatorios;
    }
    // The table has 78 rows under Relatórios/; less the three submenus and 2013000, that leaves
    // 74. A report added to the table changes this number.
    EXPECT_EQ(relatorios, 74);
}

TEST_F(MainVolkTest, ReportsAndReferenceFilesNeedTheRightOfTheItemThatHoldsThem)
{
    QList<QPair<int, QStringList>> chamadas;
    // Registers a routine in place of the real one that stores its code and its arguments in
    // chamadas, so both the dispatch and what is passed on can be compared.
    auto registra = [&](int codigo, const char *rotina) {
        RegistraRotina(codigo, ql(rotina), [&chamadas](int c, const QStringList &a) {
            chamadas << qMakePair(c, a);
            return true;
        });
    };
    registra(2020020, "EmiteRelatorio");
    registra(2020040, "EmiteRelatorio");
    registra(5002000, "AtualizaArquivoReferencia");
    registra(5002800, "AtualizaArquivoReferencia");
    executa(QStringLiteral("delete from PRAXGEST"));
    executa(QStringLiteral("insert into PRAXGEST (sigla_est, cod_mun, nomegestor, indgestor) "
                           "values ('SP', '355030', 'SECRETARIA', '2')"));
    TGestor gestor;
    // The manager's row is replaced in the database and then loaded, because the state SP becomes
    // part of the file name expected below.
    cons->CarregaGestor(gestor);

    // Carga Horária lies under Operacionais: the Gerenciais right does not
    // reach it, whatever its code says.
    gravaUsuario(QStringLiteral("GEREN"), QStringLiteral("SENHA2"), false, {QStringLiteral("2020000")});
    entra(QStringLiteral("GEREN"), QStringLiteral("SENHA2"));
    TfrmMainVolk *j = abreJanela();
    struct Caso {
        int codigo;
        bool emitido;
    };
    // The right for Gerenciais is the one this user holds. 2020040 lies there and is emitted;
    // 2020020 lies under Operacionais and is refused; 5002000 needs 5001200 and is refused;
    // 5002800 is not named in the table of rights and runs for this user too.
    for (const Caso &c : {Caso{2020020, false}, Caso{2020040, true}, Caso{5002000, false}, Caso{5002800, true}}) {
        mensagens.clear();
        chamadas.clear();
        j->ExecutaFuncao(j->ItemFuncao(c.codigo));
        EXPECT_EQ(chamadas.size(), c.emitido ? 1 : 0) << c.codigo;
        EXPECT_EQ(textos(), c.emitido ? QStringList() : QStringList{kAtencao + ql("Acesso não autorizado.")})
            << c.codigo;
    }
    gravaUsuario(QStringLiteral("OPERA"), QStringLiteral("SENHA3"), false,
                 {QStringLiteral("2010000"), QStringLiteral("5001200")});
    entra(QStringLiteral("OPERA"), QStringLiteral("SENHA3"));
    chamadas.clear();
    // With 2010000 and 5001200 the two commands refused before now run in the same open window:
    // the dispatcher checks the user logged in at the time of the call.
    j->ExecutaFuncao(j->ItemFuncao(2020020));
    j->ExecutaFuncao(j->ItemFuncao(5002000));
    ASSERT_EQ(chamadas.size(), 2);
    EXPECT_EQ(chamadas[0].first, 2020020);
    // The reference file is named by the manager's state and the competence.
    EXPECT_EQ(chamadas[1].second,
              (QStringList{QStringLiteral("Profissionais Brasil"), QStringLiteral("Profissionais_Brasil.zip"),
                           QStringLiteral("Profissionais_Brasil_SP_202604.zip"), QString()}));
    // Codes below 3000000 are the two reports, the others the two reference files; the name must
    // match the one used for registering. The routines hold a reference to chamadas and must be
    // gone before it.
    for (int codigo : {2020020, 2020040, 5002000, 5002800})
        RemoveRegistro(codigo, codigo < 3000000 ? QStringLiteral("EmiteRelatorio")
                                                : QStringLiteral("AtualizaArquivoReferencia"));
}

// The answer is scripted before the key is sent, since the question is asked and answered inside
// keyClick(). Esc with Cancel keeps the window, the Sair button with OK closes it.
TEST_F(MainVolkTest, CancelarAtTheExitQuestionKeepsTheWindow)
{
    TfrmMainVolk *j = abreJanela();
    respostas = {mrCancel};
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_EQ(mensagens, (QList<QPair<int, QString>>{{TfrmDlgPadrao::MsgPergunta, QStringLiteral("Confirma saída ?")}}));
    EXPECT_TRUE(j->isVisible());
    // The Sair tool button asks the same; OK closes.
    mensagens.clear();
    respostas = {mrOk};
    QTest::mouseClick(j->ToolButton4, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma saída ?")});
    EXPECT_FALSE(j->isVisible());
}

// A menu opened with the mouse and closed with Esc (one Esc per open
// submenu) leaves the next Esc to the window: it asks to exit at once.
TEST_F(MainVolkTest, EscAfterAMenuClosedWithEscAsksToExit)
{
    // The menu must be left through real key events, because the point is which widget has the
    // keyboard afterwards. With the menu bar still holding it, the next Esc would end there and
    // the question would not appear.
    TfrmMainVolk *j = abreJanela();
    j->activateWindow();
    QApplication::setActiveWindow(j);
    // Where the keyboard sends a key: the focus, else the active window.
    const auto tecla = [] {
        // An open menu takes the keys before the focused widget does, so it is asked first;
        // keyClick() sends to the widget it is given and would not make that choice itself.
        QWidget *alvo = QApplication::activePopupWidget();
        if (!alvo)
            alvo = QApplication::focusWidget();
        if (!alvo)
            alvo = QApplication::activeWindow();
        ASSERT_NE(alvo, nullptr);
        QTest::keyClick(alvo, Qt::Key_Escape);
    };
    // submenus is the number of levels opened below the top menu. One Esc closes one level, so
    // Cadastros needs one and Relatórios, with a submenu open, needs two.
    const struct {
        const char *caminho;
        int submenus;
    } casos[] = {{"mnuCadastros", 0}, {"mnuRelatorios", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caminho);
        QAction *topo = j->ItemMenu(QString::fromLatin1(c.caminho));
        ASSERT_NE(topo, nullptr);
        // The menu bar draws its items itself and has no widget for each, so the click goes to the
        // centre of the item's rectangle.
        QTest::mouseClick(j->suiMainMenu1, Qt::LeftButton, Qt::NoModifier,
                          j->suiMainMenu1->actionGeometry(topo).center());
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        for (int n = 0; n < c.submenus; ++n) {
            // Down into the first submenu by the keyboard.
            QMenu *aberto = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            ASSERT_NE(aberto, nullptr);
            QAction *sub = nullptr;
            for (QAction *a : aberto->actions())
                if (a->menu() && a->isVisible() && a->isEnabled()) {
                    sub = a;
                    break;
                }
            ASSERT_NE(sub, nullptr);
            aberto->setActiveAction(sub);
            QTest::keyClick(aberto, Qt::Key_Right);
            QTRY_VERIFY(QApplication::activePopupWidget() == sub->menu());
        }
        for (int n = 0; n <= c.submenus; ++n)
            tecla();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        mensagens.clear();
        respostas = {mrCancel};
        tecla();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma saída ?")});
        EXPECT_TRUE(j->isVisible());
        // The menu bar has let the keyboard go: the next Esc asks again.
        mensagens.clear();
        respostas = {mrCancel};
        tecla();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirma saída ?")});
    }
}

// The expected texts belong to the fixture's station: ADMIN is logged in and the competence 202604
// is shown as 04/2026. The blanks after the machine's number are part of the panel's text.
TEST_F(MainVolkTest, TheStatusBarNamesTheUserAndTheStation)
{
    TfrmMainVolk *j = abreJanela();
    EXPECT_EQ(j->PainelStatus(0), ql("Usuário: ADMIN - Administrador"));
    EXPECT_EQ(j->PainelStatus(1), QStringLiteral("QZ / VUJ - GOLVEN"));
    EXPECT_EQ(j->PainelStatus(2), ql("Máquina (S) : 1A2B3C4D      "));
    EXPECT_EQ(j->lblInfoCompetencia->text(), QStringLiteral("04/2026"));
}

class MainVolkClienteTest : public ::testing::Test, public MainVolkBase {
protected:
    void SetUp() override { inicia(true); }
    void TearDown() override { encerra(); }
};

// The server check comes after the lock is taken, so the command must release the lock on its way
// out although it did nothing. The menu item and the tool button carry the same code and must
// behave alike.
TEST_F(MainVolkClienteTest, BackupOnAClientStationTakesAndReleasesItsLockAndSaysItIsForTheServer)
{
    TfrmMainVolk *j = abreJanela();
    ASSERT_FALSE(dm->EhServidor());
    EXPECT_EQ(j->PainelStatus(2), ql("Máquina (E) : 1A2B3C4D      "));
    QString lockDuranteMensagem;
    // The lock exists just while the command runs; the moment a message is shown lies inside that
    // time, so the table is read there.
    aoMostrar = [&](int, const QString &) {
        lockDuranteMensagem = valor(QStringLiteral("select list(CdFuncao || ':' || Usuario) from SemaforoFuncoes"));
    };
    for (QObject *origem : {static_cast<QObject *>(j->ItemFuncao(6000200)), static_cast<QObject *>(j->toolBtnBackup)}) {
        mensagens.clear();
        lockDuranteMensagem.clear();
        j->ExecutaFuncao(origem);
        EXPECT_EQ(textos(), QStringList{kAtencao + ql("Esta função deve ser executada apenas do servidor.")});
        // The lock was held while the command ran, and is gone after.
        EXPECT_EQ(lockDuranteMensagem, QStringLiteral("6000200:1A2B3C4D"));
        EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);
    }
    EXPECT_TRUE(modais.isEmpty());
}

TEST_F(MainVolkTest, CtrlF1AsksForAnotherUserAndACancelledLoginEndsTheProgram)
{
    TfrmMainVolk *j = abreJanela();
    // The handler closes the login dialog without a user, which counts as a cancelled login;
    // encerrou then tells that the program was asked to end.
    aoAbrirModal(FechaDialogo);
    QTest::keyClick(j, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_EQ(modais, QStringList{QStringLiteral("frmDlgSenha")});
    EXPECT_TRUE(encerrou);
    // F1 alone, or with another shift key, asks nothing.
    modais.clear();
    encerrou = false;
    QTest::keyClick(j, Qt::Key_F1);
    QTest::keyClick(j, Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(modais.isEmpty());
    EXPECT_FALSE(encerrou);
}

// Each command checks its conditions one after another and stops at the first that fails. The test
// removes one obstacle at a time, so the next refusal shows the order: for the export the
// radio/chemotherapy list, then the team base, then an outdated professionals' base.
TEST_F(MainVolkTest, CommandsThatNeedTheNationalBasesStopBeforeRunning)
{
    const QString profissionais = kAtencao + ql("Você ainda não atualizou sua base com o arquivo \"Profissionais "
                                                "Brasil\". \rPrimeiro você deve atualizar sua base em : menu "
                                                "Utilitários / Atualizar Bases / Profissionais Brasil.");
    const QString equipes = kAtencao + ql("Você ainda não atualizou sua base com o arquivo \"Equipes Brasil\". "
                                          "\rPrimeiro você deve atualizar sua base em : menu Utilitários / "
                                          "Atualizar Bases / Equipes Brasil.");
    TfrmMainVolk *j = abreJanela();
    // Runs one command and returns just the messages of this run; the clearing before it keeps
    // earlier refusals out of the comparison.
    auto roda = [&](int codigo) {
        mensagens.clear();
        j->ExecutaFuncao(j->ItemFuncao(codigo));
        return textos();
    };
    // Without the CRM register: the warnings and the professionals' editor.
    EXPECT_EQ(roda(3004000), QStringList{profissionais});
    EXPECT_EQ(roda(1002000), QStringList{profissionais});
    EXPECT_FALSE(janelasVisiveis().contains(QStringLiteral("frmCadProf")));
    // One row is enough for the register to count as loaded; the same command then gets as far as
    // the check of the team base.
    executa(QStringLiteral("insert into nprax076 (nu_crm, sg_uf_crm) values ('1234', 'SP')"));
    EXPECT_EQ(roda(3004000), QStringList{equipes});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);

    // The export: the radio/chemotherapy list first, then the team base;
    // each refusal releases the lock it took.
    ASSERT_TRUE(dm->ExcluiFKs());
    // 1000 has four digits, so the export stops at the radio/chemotherapy list. Establishment U1
    // gets no row of its own in this test, hence the call of ExcluiFKs() before.
    executa(QStringLiteral("insert into lprax013 (unidade_id, nsalarsimu) values ('U1', 1000)"));
    aoAbrirModal(FechaDialogo);
    // This refusal shows a dialog and no message, so the list of texts is empty and the dialog is
    // looked for in modais.
    EXPECT_TRUE(roda(3001000).isEmpty());
    EXPECT_EQ(modais, QStringList{QStringLiteral("frmCriticaCamposlprax013")});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);
    executa(QStringLiteral("delete from lprax013"));
    EXPECT_EQ(roda(3001000), QStringList{equipes});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);
    // With both bases, an outdated CRM register ("01") is the next refusal.
    executa(QStringList{QStringLiteral("insert into lprax048 (cod_mun, volk) values ('355030', '1234567')"),
                        QStringLiteral("update cprax001 set dt_ultima_atualizacao = 'x' where codigo_arquivo = '01'")});
    // The stored 'x' is no date, and the register counts as outdated. Just the beginning of the
    // message is compared.
    const QStringList exportacao = roda(3001000);
    ASSERT_EQ(exportacao.size(), 1);
    EXPECT_TRUE(exportacao[0].startsWith(ql("ATENÇÃO : \rO Arquivo de \"Profissionais Brasil\" está desatualizado.")))
        << exportacao[0].toStdString();
    EXPECT_EQ(conta(QStringLiteral("select count(*) from SemaforoFuncoes")), 0);
}

// With the connection closed the command cannot read the database. The dispatcher must turn the
// failure into an error message and leave the window open. No wording is fixed here; the text just
// must not be empty.
TEST_F(MainVolkTest, ADatabaseThatStoppedAnsweringIsShownAndTheWindowStays)
{
    TfrmMainVolk *j = abreJanela();
    dm->ibDbMain.close();
    j->ItemFuncao(3004000)->trigger();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0].first, TfrmDlgPadrao::MsgErro);
    EXPECT_FALSE(mensagens[0].second.isEmpty());
    EXPECT_TRUE(j->isVisible());
    dm->ibDbMain.open();
}

namespace {

// The window where the keys go: the one holding the focus.
QWidget *ComTeclado()
{
    // focusWidget() is null when no widget of the program has the focus, and the answer is then
    // null too; otherwise the top-level window that contains the focused widget is returned.
    QWidget *foco = QApplication::focusWidget();
    return foco ? foco->window() : nullptr;
}

TfrmPadrao *EditorAberto(const QString &nome)
{
    // The editor is found by object name among the visible top-level windows. An editor already
    // closed but not yet deleted is passed over, and the caller gets null when none matches.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TfrmPadrao *>(w); f && f->isVisible() && f->objectName() == nome)
            return f;
    return nullptr;
}

} // namespace

// An editor opened from the menu holds the keyboard (Alt+I reaches its
// Incluir, Esc is not the main window's exit question); closed, it gives the
// keyboard back to the main window; so do a dialog and a look-up.
TEST_F(MainVolkTest, TheKeyboardFollowsTheEditorsDialogsAndLookUpsAsTheyOpenAndClose)
{
    TfrmMainVolk *j = abreJanela();
    j->activateWindow();
    // Activation is answered by the window system a little later, so it is waited for, here and
    // below, instead of read at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == j; }, 3000));
    const struct {
        int funcao;
        const char *janela;
    } editores[] = {{1001380, "frmCadBanco"}, {1001390, "frmCadAgencias"}, {6000100, "frmCadUsuarios"}};
    for (const auto &c : editores) {
        SCOPED_TRACE(c.janela);
        mensagens.clear();
        j->ExecutaFuncao(j->ItemFuncao(c.funcao));
        // QPointer becomes null when the editor is deleted, which is how its closing is observed
        // further down without touching a dead object.
        QPointer<TfrmPadrao> editor = EditorAberto(QString::fromLatin1(c.janela));
        ASSERT_FALSE(editor.isNull()) << textos().join(u'|').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor && ComTeclado() == editor; },
                                    3000));
        // The key goes to the focused window and Qt passes it on to the focused widget, as with a
        // real keyboard; sending it to the editor itself would not show where the keys go.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(textos().contains(QStringLiteral("Confirma saída ?"))) << textos().join(u'|').toStdString();
        ASSERT_TRUE(j->isVisible());
        ASSERT_FALSE(editor.isNull());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_I, Qt::AltModifier);
        // The button's shortcut clicks it the way a click shows: a moment later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor->OperacaoAtual() == 1; }, 1000));
        EXPECT_EQ(ComTeclado(), editor.data());
        respostas = {mrYes};
        QTest::mouseClick(editor->suiBtnCancelar, Qt::LeftButton);
        EXPECT_EQ(editor->OperacaoAtual(), 0);
        // The look-up of Bancos' Consultar, closed with Esc: the editor
        // has the keys again.
        if (QLatin1String(c.janela) == QLatin1String("frmCadBanco")) {
            QPointer<QWidget> consulta;
            // The handler runs while the look-up is open. It waits until the dialog is active,
            // because an Esc sent earlier would go to the window that still has the keys.
            aoAbrirModal([&](QWidget *d) {
                consulta = d;
                (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == d; }, 3000);
                EXPECT_EQ(QApplication::activeWindow(), d);
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            });
            QTest::mouseClick(editor->suiBtnCon, Qt::LeftButton);
            EXPECT_FALSE(consulta.isNull());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == editor && ComTeclado() == editor; }, 3000));
        }
        QTest::mouseClick(editor->suiBtnSair, Qt::LeftButton);
        // The editor must be deleted, not just hidden; this may take a turn of the event loop, so
        // it is waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return editor.isNull(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == j && ComTeclado() == j; }, 3000))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    }
    // A message box the main window shows, answered: the keys come back.
    bool vista = false;
    // With the fixture's message handler taken away a real QMessageBox appears, which is what
    // takes the focus here.
    TfrmDlgPadrao::DefineManipuladorMensagem({});
    // MensagemPadrao() does not return until the box is answered, so the answer is arranged
    // beforehand: the timer fires inside the box's own event loop, waits for the box to become
    // active and presses Return.
    QTimer::singleShot(0, [&] {
        (void)QTest::qWaitFor([&] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }, 3000);
        QPointer<QWidget> caixa = QApplication::activeModalWidget();
        vista = QTest::qWaitFor([&] { return caixa && QApplication::activeWindow() == caixa; }, 3000);
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    });
    j->MensagemPadrao(TfrmDlgPadrao::MsgAviso, QStringLiteral("ATENÇÃO : \rTexto"));
    // Set just when the box was found and became the active window; without it, a focus that had
    // stayed in the main window would pass the next check as well.
    EXPECT_TRUE(vista);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == j && ComTeclado() == j; }, 3000));
}
