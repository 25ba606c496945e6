/*
 * Runs a wizard of five numbered pages plus a selection list that collects an export request; the
 * export itself is not done here. m_pagina holds the step and m_selecao tells whether the list is
 * shown in its place, so the two together decide what the user sees. The next button checks the
 * current step with VerificaPagina, then moves on or opens the list, and MostraPagina puts the
 * result on screen. Leaving page 1 stores the destination code in m_codDestino, on which the list,
 * the management boxes and the checks of page 2 depend. The caller reads the request with
 * PegaInfoExport.
 */
#include "uDlgInfoExport.h"

#include "uDialogosArquivo.h"
#include "uDlgSelVar.h"
#include "uDmMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The hook is a function static, so the dialogs of this class share one. It starts as an empty
// std::function, which btnLocalizaPastaClick takes as the order to show the real folder dialog.
TfrmDlgInfoExport::TEscolhePasta &EscolhePasta()
{
    static TfrmDlgInfoExport::TEscolhePasta escolhe;
    return escolhe;
}

// These three destinations need a list of entries: leaving page 1 with one of them opens the list
// instead of page 2, and btnAnteriorClick uses the same test on the way back.
bool DestinoLista(const QString &codigo)
{
    return codigo == u"E" || codigo == u"M" || codigo == u"G";
}

// Adds to the stack a page with one label for each string of linhas, an empty string giving a
// blank line. The layout goes back through the reference so that the caller can append its
// controls below the text.
QWidget *CriaPagina(QStackedWidget *pilha, const char *nome, const QStringList &linhas, QVBoxLayout *&layout,
                bool primeiraNegrito = false)
{
    auto *p = new QWidget(pilha);
    p->setObjectName(QLatin1String(nome));
    layout = new QVBoxLayout(p);
    for (int k = 0; k < linhas.size(); ++k) {
        auto *l = new QLabel(linhas.at(k), p);
        if (k == 0 && primeiraNegrito) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        layout->addWidget(l);
    }
    pilha->addWidget(p);
    return p;
}

} // namespace

// Dialogs already open follow the change too, since they look the hook up at each click. An empty
// function brings the real dialog back.
void TfrmDlgInfoExport::DefineEscolhePasta(TEscolhePasta escolhe)
{
    EscolhePasta() = std::move(escolhe);
}

// Builds the widgets before it loads the destinations, because PreencheDestinos needs rdgGestor
// with its layout and the button group, and MostraPagina needs the five pages and btnAnterior. The
// widgets belong to their Qt parents, so the destructor has nothing to delete.
TfrmDlgInfoExport::TfrmDlgInfoExport(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgInfoExport"));
    setWindowTitle(QStringLiteral("Exportação"));
    auto *cliente = new QVBoxLayout(paCliente);
    pgPaginas = new QStackedWidget(paCliente);
    pgPaginas->setObjectName(QStringLiteral("pgPaginas"));
    cliente->addWidget(pgPaginas);

    // Each CriaPagina call points l at the layout of the new page, so the controls of a page must
    // be added before the next page is created.
    QVBoxLayout *l = nullptr;
    paPagina0 = CriaPagina(pgPaginas, "paPagina0",
                       {QStringLiteral("Bem vindo à função de exportação de dados do sistema ZARVO! "), QString(),
                        QStringLiteral("Este  módulo  permite  enviar  os  dados  dos "),
                        QStringLiteral("estabelecimentos  de   sua  base  local  a  um "),
                        QStringLiteral("gestor ou para o  TELMARO,  desde  que  os"),
                        QStringLiteral("mesmos tenham sido devidamente aprovados"),
                        QStringLiteral("no relatório de consistência.")},
                       l, true);
    l->addStretch();

    paPagina1 = CriaPagina(pgPaginas, "paPagina1",
                       {QStringLiteral("Selecione abaixo o gestor a que se"),
                        QStringLiteral("   destina o arquivo a ser gerado")},
                       l, true);
    rdgGestor = new QGroupBox(QStringLiteral("Gestor"), paPagina1);
    rdgGestor->setObjectName(QStringLiteral("rdgGestor"));
    // The layout stays empty for now; PreencheDestinos puts the radio buttons in it once the
    // manager is known.
    new QVBoxLayout(rdgGestor);
    // The ids of this group are the indexes into m_codigos and rdbGestores.
    m_grupoGestor = new QButtonGroup(this);
    l->addWidget(rdgGestor);
    l->addStretch();

    paPagina2 = CriaPagina(pgPaginas, "paPagina2",
                       {QStringLiteral("Marque o tipo de exportação a ser realizada :"),
                        QStringLiteral("MOVIMENTO => Todos os estabelecimentos "),
                        QStringLiteral("incluídos, alterados ou excluídos serão exportados."),
                        QStringLiteral("SELEÇÃO => Todos os estabelecimentos "),
                        QStringLiteral("selecionados serão exportados."),
                        QStringLiteral("COMPLETA => Todos os estabelecimentos da base "),
                        QStringLiteral("serão exportados. (Estabelecimentos sem erro de "),
                        QStringLiteral("consistência).")},
                       l, true);
    rdgOpcaoExport = new QGroupBox(paPagina2);
    rdgOpcaoExport->setObjectName(QStringLiteral("rdgOpcaoExport"));
    auto *tipos = new QHBoxLayout(rdgOpcaoExport);
    rdbMovimento = new QRadioButton(QStringLiteral("Movimento"), rdgOpcaoExport);
    rdbSelecao = new QRadioButton(QStringLiteral("Seleção"), rdgOpcaoExport);
    rdbCompleta = new QRadioButton(QStringLiteral("Completa"), rdgOpcaoExport);
    // Movimento preset, before the type's handler is connected.
    rdbMovimento->setChecked(true);
    for (QRadioButton *r : {rdbMovimento, rdbSelecao, rdbCompleta}) {
        tipos->addWidget(r);
        // A change of choice toggles two buttons, the one going off and the one going on; the test
        // on ligado makes the handler run once for both.
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                rdgOpcaoExportClick();
        });
    }
    rdbMovimento->setObjectName(QStringLiteral("rdbMovimento"));
    rdbSelecao->setObjectName(QStringLiteral("rdbSelecao"));
    rdbCompleta->setObjectName(QStringLiteral("rdbCompleta"));
    l->addWidget(rdgOpcaoExport);
    grpGestao = new QGroupBox(QStringLiteral("Gestão dos estabelecimentos"), paPagina2);
    grpGestao->setObjectName(QStringLiteral("grpGestao"));
    auto *gestao = new QGridLayout(grpGestao);
    chkEstadual = new QCheckBox(QStringLiteral("Somente Estadual"), grpGestao);
    chkMunicipal = new QCheckBox(QStringLiteral("Somente Municipal"), grpGestao);
    chkDupla = new QCheckBox(QStringLiteral("Somente Dupla"), grpGestao);
    chkTodos = new QCheckBox(QStringLiteral("Todos"), grpGestao);
    chkEstadual->setObjectName(QStringLiteral("chkEstadual"));
    chkMunicipal->setObjectName(QStringLiteral("chkMunicipal"));
    chkDupla->setObjectName(QStringLiteral("chkDupla"));
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    chkTodos->setChecked(true);
    gestao->addWidget(chkEstadual, 0, 0);
    gestao->addWidget(chkMunicipal, 0, 1);
    gestao->addWidget(chkDupla, 1, 0);
    gestao->addWidget(chkTodos, 1, 1);
    l->addWidget(grpGestao);
    l->addStretch();

    paPagina3 = CriaPagina(pgPaginas, "paPagina3",
                       {QStringLiteral("Indique a pasta do seu computador na qual"),
                        QStringLiteral("será criado o arquivo de exportação."), QString(),
                        QStringLiteral("Para maior segurança da guarda dos "),
                        QStringLiteral("arquivos gerados, orientamos que seja "),
                        QStringLiteral("alterada a  configuração padrão do diretório "),
                        QStringLiteral("\"Arquivo de  Exportação\" no menu "),
                        QStringLiteral("\"Configurações / Ambiente de Trabalho\".")},
                       l, true);
    auto *pasta = new QHBoxLayout;
    edtPasta = new QLineEdit(paPagina3);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    // Read-only, so the folder comes from the configuration or from the browser and not from
    // typing.
    edtPasta->setReadOnly(true);
    btnLocalizaPasta = new QPushButton(QStringLiteral("Pesquisar"), paPagina3);
    btnLocalizaPasta->setObjectName(QStringLiteral("btnLocalizaPasta"));
    pasta->addWidget(edtPasta, 1);
    pasta->addWidget(btnLocalizaPasta);
    l->addLayout(pasta);
    l->addStretch();
    connect(btnLocalizaPasta, &QPushButton::clicked, this, [this] { btnLocalizaPastaClick(); });

    paPagina4 = CriaPagina(pgPaginas, "paPagina4",
                       {QStringLiteral("Verifique se as informações abaixo estão corretas e "),
                        QStringLiteral("clique em 'Finalizar' para dar início a criação do arquivo ")},
                       l, true);
    auto *resumo = new QGridLayout;
    const char *rotulos[] = {"Gestor:", "Exportação:", "Gestão:", "Pasta:"};
    // Addresses of the label members, so that the loop creates each label and stores it in its
    // field in one go. The three arrays must keep the same order and length, and the loop bound
    // must follow them.
    QLabel **valores[] = {&lblGestor, &lblExportacao, &lblGestao, &lblPastaResumo};
    const char *nomes[] = {"lblGestor", "lblExportacao", "lblGestao", "lblPastaResumo"};
    for (int k = 0; k < 4; ++k) {
        resumo->addWidget(new QLabel(QString::fromUtf8(rotulos[k]), paPagina4), k, 0);
        *valores[k] = new QLabel(paPagina4);
        (*valores[k])->setObjectName(QLatin1String(nomes[k]));
        (*valores[k])->setWordWrap(true);
        resumo->addWidget(*valores[k], k, 1);
    }
    resumo->setColumnStretch(1, 1);
    l->addLayout(resumo);
    l->addStretch();

    // The list has no number of its own: MostraSelecao shows it while m_pagina keeps the page it
    // was opened from.
    paSelecao = new QWidget(pgPaginas);
    paSelecao->setObjectName(QStringLiteral("paSelecao"));
    auto *sel = new QVBoxLayout(paSelecao);
    lblSelecao = new QLabel(paSelecao);
    lblSelecao->setObjectName(QStringLiteral("lblSelecao"));
    sel->addWidget(lblSelecao);
    vstInfoAdicional = new QTreeWidget(paSelecao);
    vstInfoAdicional->setObjectName(QStringLiteral("vstInfoAdicional"));
    vstInfoAdicional->setColumnCount(1);
    vstInfoAdicional->setHeaderHidden(true);
    vstInfoAdicional->setRootIsDecorated(false);
    sel->addWidget(vstInfoAdicional, 1);
    auto *botoes = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("Adicionar"), paSelecao);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnExcluirSel = new QPushButton(QStringLiteral("Excluir"), paSelecao);
    btnExcluirSel->setObjectName(QStringLiteral("btnExcluirSel"));
    botoes->addStretch();
    botoes->addWidget(btnAdicionar);
    botoes->addWidget(btnExcluirSel);
    sel->addLayout(botoes);
    pgPaginas->addWidget(paSelecao);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnExcluirSel, &QPushButton::clicked, this, [this] { btnExcluirSelClick(); });

    // The base's buttons: Próximo/Finalizar and Cancelar, with Anterior
    // before them.
    btnAnterior = new QPushButton(QStringLiteral("Anterior"), paBtns);
    btnAnterior->setObjectName(QStringLiteral("btnAnterior"));
    // The cast is needed because insertWidget belongs to QBoxLayout and not to QLayout; index 0
    // puts the button ahead of the base's.
    if (auto *barra = qobject_cast<QBoxLayout *>(paBtns->layout()))
        barra->insertWidget(0, btnAnterior);
    suiBtnGravar->setText(QStringLiteral("Próximo"));
    suiBtnCancelar->setText(QStringLiteral("Cancelar"));
    paOkCancel->show();
    connect(btnAnterior, &QPushButton::clicked, this, [this] { btnAnteriorClick(); });
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { suiBtnCancelarClick(); });

    resize(460, 430);
    // The manager must be loaded before PreencheDestinos runs, as the list depends on its
    // indgestor and cod_mun. With no data module m_gestor keeps its default values.
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    if (dmMain)
        edtPasta->setText(dmMain->RetornaPastaExportacao());
    PreencheDestinos();
    m_pagina = 0;
    MostraPagina();
}

TfrmDlgInfoExport::~TfrmDlgInfoExport() = default;

// Gathers pairs of text and code according to the manager's indgestor, then turns them into
// buttons. It appends without clearing, so it has to run once for each dialog. A type with no
// branch here gives no buttons, and page 1 can then not be passed.
void TfrmDlgInfoExport::PreencheDestinos()
{
    const QString tipo = m_gestor.indgestor;
    QString envia;
    // Just these four types have a list that depends on the answer. When the query is not made
    // envia stays empty and telmaro is false; type "1" gets code "6" without asking.
    if (dmConsultas && (tipo == u"7" || tipo == u"8" || tipo == u"0" || tipo == u"3"))
        dmConsultas->BuscaTpEnviaVolk(m_gestor.cod_mun, envia);
    const bool telmaro = envia == u"S";
    QList<QPair<QString, QString>> d;
    auto add = [&d](const char *texto, const char *codigo) {
        d.append({QString::fromUtf8(texto), QString::fromLatin1(codigo)});
    };
    if (tipo == u"1") {
        add("TELMARO", "6"), add("Gestor Mapeado", "G"), add("Município", "M"), add("Estabelecimento", "E");
    } else if (tipo == u"2" || tipo == u"4") {
        add("Secretaria Estadual", "1"), add("Gestor Mapeado", "G"), add("Região de Saúde", "2");
        add("Município", "M"), add("Estabelecimento", "E");
    } else if (tipo == u"5") {
        add("Secretaria Municipal", "3"), add("Capital", "8"), add("Município P. Gestão", "0");
        add("Município Pleno", "7"), add("Estabelecimento", "E");
    } else if (tipo == u"7" || tipo == u"8" || tipo == u"0") {
        if (telmaro)
            add("TELMARO", "6");
        add("Secretaria Estadual", "1"), add("Capital", "8"), add("Município P. Gestão", "0");
        add("Município Pleno", "7"), add("Região de Saúde", "2"), add("Módulo Assistencial", "4");
        add("Microrregião", "9"), add("Gestor Mapeado", "G"), add("Estabelecimento", "E");
    } else if (tipo == u"3") {
        if (telmaro)
            add("TELMARO", "6");
        add("Secretaria Estadual", "1"), add("Secretaria Municipal", "3"), add("Região de Saúde", "2");
        add("Módulo Assistencial", "4"), add("Microrregião", "9"), add("Gestor Mapeado", "G");
        add("Estabelecimento", "E");
    } else if (tipo == u"9") {
        add("Secretaria Estadual", "1"), add("Região de Saúde", "2"), add("Módulo Assistencial", "4");
        add("Gestor Mapeado", "G"), add("Município", "M"), add("Estabelecimento", "E");
    }
    // Button, group id and code all get the same index k, on which CodigoDestino and NomeDestino
    // rely. For type "1" the ids 0, 1, 2 and 3 stand for "6", "G", "M" and "E", so a checked id of
    // 2 means destination "M".
    for (int k = 0; k < d.size(); ++k) {
        auto *r = new QRadioButton(d.at(k).first, rdgGestor);
        r->setObjectName(QStringLiteral("rdbGestor%1").arg(k));
        rdgGestor->layout()->addWidget(r);
        m_grupoGestor->addButton(r, k);
        rdbGestores << r;
        m_codigos << d.at(k).second;
    }
}

// checkedId gives -1 while no button is chosen; the range test turns that into an empty code
// instead of an index out of bounds.
QString TfrmDlgInfoExport::CodigoDestino() const
{
    const int k = m_grupoGestor->checkedId();
    return k >= 0 && k < m_codigos.size() ? m_codigos.at(k) : QString();
}

QString TfrmDlgInfoExport::NomeDestino() const
{
    const int k = m_grupoGestor->checkedId();
    return k >= 0 && k < rdbGestores.size() ? rdbGestores.at(k)->text() : QString();
}

// Movimento is the fallback: "0" comes out when neither of the other two buttons is on.
QString TfrmDlgInfoExport::TipoExportacao() const
{
    return rdbCompleta->isChecked() ? QStringLiteral("2") : rdbSelecao->isChecked() ? QStringLiteral("1")
                                                                                     : QStringLiteral("0");
}

void TfrmDlgInfoExport::Aviso(const QString &texto)
{
    MensagemPadrao(MsgAviso, texto);
}

// Opens the list empty at every entry. The tree and m_chaves are cleared together because they
// must hold the same entries. m_pagina is left as it is, 1 or 2, so that Anterior can return to
// the page the list was opened from.
void TfrmDlgInfoExport::MostraSelecao()
{
    m_selecao = true;
    vstInfoAdicional->clear();
    m_chaves.clear();
    if (m_codDestino == u"G")
        lblSelecao->setText(QStringLiteral("Informe os grupos a serem exportados"));
    else if (m_codDestino == u"M")
        lblSelecao->setText(QStringLiteral("Informe os municípios a serem exportados"));
    else
        lblSelecao->setText(QStringLiteral("Informe os estabelecimentos a serem exportados"));
    pgPaginas->setCurrentWidget(paSelecao);
}

// Derives the buttons and the visible page from m_pagina alone, so callers change m_pagina first
// and call this afterwards. It does not look at m_selecao, which they must have cleared.
void TfrmDlgInfoExport::MostraPagina()
{
    btnAnterior->setVisible(m_pagina > 0);
    suiBtnGravar->setText(m_pagina == 4 ? QStringLiteral("Finalizar") : QStringLiteral("Próximo"));
    QWidget *paginas[] = {paPagina0, paPagina1, paPagina2, paPagina3, paPagina4};
    // Done at each arrival on page 4, since the user may have gone back and changed an answer.
    if (m_pagina == 4)
        MontaResumo();
    if (m_pagina >= 0 && m_pagina <= 4)
        pgPaginas->setCurrentWidget(paginas[m_pagina]);
}

// Fills the labels from the controls and also builds m_filtroGestao, which PegaInfoExport hands
// over as it stands; the request therefore depends on page 4 having been shown.
void TfrmDlgInfoExport::MontaResumo()
{
    QString texto;
    m_filtroGestao.clear();
    if (chkTodos->isChecked()) {
        texto = QStringLiteral("Todos");
    } else {
        const struct {
            QCheckBox *caixa;
            const char *digito, *nome;
        } caixas[] = {{chkEstadual, "1", "Estadual"}, {chkMunicipal, "2", "Municipal"}, {chkDupla, "3", "Dupla"}};
        // The digits are joined in the order of the table: Estadual and Dupla checked give the
        // filter "13".
        for (const auto &c : caixas)
            if (c.caixa->isChecked()) {
                m_filtroGestao += QLatin1String(c.digito);
                texto += QLatin1String(c.nome);
            }
    }
    lblGestor->setText(NomeDestino());
    lblExportacao->setText(rdbCompleta->isChecked() ? rdbCompleta->text()
                           : rdbSelecao->isChecked() ? rdbSelecao->text()
                                                     : rdbMovimento->text());
    lblGestao->setText(texto);
    lblPastaResumo->setText(edtPasta->text());
}

void TfrmDlgInfoExport::AjustaGestao()
{
    const bool trava = rdbCompleta->isChecked() && m_codDestino == u"6";
    for (QCheckBox *c : {chkEstadual, chkMunicipal, chkDupla}) {
        if (trava)
            c->setChecked(false);
        // Any other combination unlocks the boxes but does not bring back the marks cleared
        // earlier.
        c->setEnabled(!trava);
    }
    if (trava)
        chkTodos->setChecked(true);
}

// Checks the step being left and returns false, after a warning, to keep the user there. It is
// more than a test: page 1 stores the destination, and with the list open the page number
// advances, so it must run once for each click.
bool TfrmDlgInfoExport::VerificaPagina()
{
    if (m_selecao) {
        if (m_chaves.isEmpty()) {
            Aviso(m_codDestino == u"G"   ? QStringLiteral("Grupo(s) não informado(s)")
                  : m_codDestino == u"M" ? QStringLiteral("Município(s) não informado(s)")
                                         : QStringLiteral("Estabelecimento(s) não informado(s)"));
            return false;
        }
        // First half of the move out of the list: page 1 becomes 2 and page 2 becomes 3.
        // suiBtnGravarClick does the rest.
        ++m_pagina;
        return true;
    }
    switch (m_pagina) {
    case 1:
        if (m_grupoGestor->checkedId() < 0) {
            Aviso(QStringLiteral("Gestor não informado"));
            return false;
        }
        // The steps that follow read this copy and not the radio buttons, so it has to be set
        // before AjustaGestao, which tests it.
        m_codDestino = CodigoDestino();
        AjustaGestao();
        return true;
    case 2:
        // Movimento and Seleção to destination "6" are held back until
        // MunicipioEnviouBaseCompetencia answers true for the sender's code. With no data module
        // the check is skipped.
        if (!rdbCompleta->isChecked() && m_codDestino == u"6") {
            // The state manager sends under its state's code.
            TGestor gestor;
            QString municipio = m_gestor.cod_mun;
            // Keeps the first two characters and fills up with zeros: "123456" becomes "120000".
            // Other managers are looked up under their own cod_mun.
            if (dmConsultas && dmConsultas->CarregaGestor(gestor) && gestor.indgestor == u"1")
                municipio = gestor.cod_mun.left(2) + QStringLiteral("0000");
            if (dmConsultas && !dmConsultas->MunicipioEnviouBaseCompetencia(municipio)) {
                Aviso(QStringLiteral(
                    "ATENÇÃO : \rA primeira exportação realizada para o Telmaro da competência deverá ser do tipo "
                    "COMPLETA. \r Após isso, aguarde a atualização do Arquivo de Municípios Brasil no site do VOLK e "
                    "na sequência faça a atualização do mesmo em sua base, para que posteriormente possa realizar "
                    "outro tipo de exportação."));
                return false;
            }
        }
        // Holds for a complete export to any destination; a flag other than "S", or no data
        // module, lets it pass.
        if (rdbCompleta->isChecked()) {
            QString flag;
            if (dmConsultas)
                dmConsultas->BuscaFlExigirRozorovencia(flag);
            if (flag == u"S") {
                Aviso(QStringLiteral("ATENÇÃO : \rAntes de realizar uma exportação do tipo COMPLETA, será "
                                     "necessário rodar uma consistência completa."));
                return false;
            }
        }
        return true;
    case 3: {
        // The archive is written there: a folder that is not there, or that
        // this user cannot write, is refused before anything is written.
        const QFileInfo fi(edtPasta->text().trimmed());
        // PegaInfoExport trims the text in the same way, so the folder tested here is the one
        // handed over.
        if (edtPasta->text().trimmed().isEmpty() || !fi.isDir() || !fi.isWritable()) {
            Aviso(QStringLiteral("Pasta inválida"));
            return false;
        }
        return true;
    }
    // Pages 0 and 4 only inform and have no input to check.
    default:
        return true;
    }
}

// Moves one step forward. The usual path is 0, 1, 2, 3, 4; destinations E, M and G go from 1
// through the list to 3, and type Seleção goes from 2 through the list to 3. Reaching 5 means that
// Finalizar was pressed on page 4.
void TfrmDlgInfoExport::suiBtnGravarClick()
{
    if (!VerificaPagina())
        return;
    btnAnterior->show();
    if (m_selecao) {
        // E, M and G come here from page 1 and so skip page 2; a selection
        // reached from page 2 goes on to page 3 as well.
        m_selecao = false;
        // After a list opened from page 1 the number is 2 here and becomes 3; after one opened
        // from page 2 it is 3 already and must not move again.
        if (m_pagina < 3)
            ++m_pagina;
    } else if ((m_pagina == 1 && DestinoLista(m_codDestino)) || (m_pagina == 2 && rdbSelecao->isChecked())) {
        // Returns without MostraPagina, which would put the numbered page back in place of the
        // list; the buttons are therefore set by hand.
        MostraSelecao();
        btnAnterior->show();
        suiBtnGravar->setText(QStringLiteral("Próximo"));
        return;
    } else if (m_pagina < 5) {
        ++m_pagina;
    }
    if (m_pagina >= 5) {
        // Must come before done, because the caller takes the request once the dialog has closed,
        // and the destination code is given out only with this flag set.
        m_finalizado = true;
        done(mrOk);
        return;
    }
    MostraPagina();
}

// From the list the page number stays, so the page it was opened from comes back; from a numbered
// page it goes down by one.
void TfrmDlgInfoExport::btnAnteriorClick()
{
    if (!m_selecao)
        --m_pagina;
    // With entries chosen for E, M or G, page 2 was skipped on the way forward and is skipped on
    // the way back: from page 3 the number goes to 2 and then to 1.
    if (DestinoLista(m_codDestino) && !m_chaves.isEmpty())
        m_pagina = 1;
    m_selecao = false;
    if (m_pagina < 0)
        m_pagina = 0;
    MostraPagina();
}

void TfrmDlgInfoExport::suiBtnCancelarClick()
{
    done(mrCancel);
}

void TfrmDlgInfoExport::rdgOpcaoExportClick()
{
    AjustaGestao();
}

// Keeps the tree and m_chaves equal and in the same order. The user sees the name, while the code
// travels in Qt::UserRole, from which btnExcluirSelClick rebuilds m_chaves. An empty code is
// ignored just as a duplicate is.
void TfrmDlgInfoExport::AdicionaEntrada(const QString &codigo, const QString &nome)
{
    if (codigo.isEmpty() || m_chaves.contains(codigo))
        return;
    auto *item = new QTreeWidgetItem(vstInfoAdicional, {nome});
    item->setData(0, Qt::UserRole, codigo);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The mark selects entries for Excluir and has no say in the export, which takes every listed
    // code, checked or not.
    item->setCheckState(0, Qt::Unchecked);
    m_chaves << codigo;
}

// Picks one entry through frmDlgSelVar, with a query and filters that depend on the destination
// and the type. Each run adds at most one entry, so several entries take several clicks.
void TfrmDlgInfoExport::btnAdicionarClick()
{
    if (!frmDlgSelVar)
        return;
    int codigo = 1001000;
    bool temLinhas = false;
    QString filtro1, filtro2;
    // The later rule wins: a Seleção limits the establishments to those not
    // '1', unless the destination itself is an establishment, a group or a
    // municipality.
    if (rdbSelecao->isChecked())
        filtro1 = QStringLiteral("2");
    // The type may still be on Seleção from an earlier pass through page 2 with another
    // destination, so each branch clears filtro1 instead of counting on it being empty.
    if (m_codDestino == u"E") {
        filtro1.clear();
    } else if (m_codDestino == u"G") {
        codigo = 4002000;
        filtro1.clear();
    } else if (m_codDestino == u"M") {
        codigo = 1001111;
        filtro1.clear();
        filtro2 = QStringLiteral("S");
    }
    // temLinhas is the answer of the query as prepared, before DefineFiltros is called. For
    // destination E both filters are empty and DefineFiltros is not called at all.
    temLinhas = frmDlgSelVar->PreparaConsulta(codigo);
    if (!filtro1.isEmpty() || !filtro2.isEmpty())
        frmDlgSelVar->DefineFiltros(filtro1, filtro2, QString());
    if (!temLinhas) {
        Aviso(QStringLiteral("Não existem estabelecimentos em condições de exportação"));
        return;
    }
    if (frmDlgSelVar->exec() != mrOk)
        return;
    QString cod, nome;
    frmDlgSelVar->CodigoSelecionado(cod);
    frmDlgSelVar->NomeSelecionado(nome);
    AdicionaEntrada(cod, nome);
}

void TfrmDlgInfoExport::btnExcluirSelClick()
{
    if (vstInfoAdicional->topLevelItemCount() == 0)
        return;
    m_chaves.clear();
    // Runs from the end because deleting an item takes it out of the tree and shifts the indexes
    // of those after it.
    for (int k = vstInfoAdicional->topLevelItemCount() - 1; k >= 0; --k) {
        QTreeWidgetItem *item = vstInfoAdicional->topLevelItem(k);
        if (item->checkState(0) == Qt::Checked)
            delete item;
    }
    // Rebuilds the codes from what is left: with A, B and C listed and B checked, m_chaves ends as
    // A, C. If nothing is left, VerificaPagina refuses to go on.
    for (int k = 0; k < vstInfoAdicional->topLevelItemCount(); ++k)
        m_chaves << vstInfoAdicional->topLevelItem(k)->data(0, Qt::UserRole).toString();
}

// The field is cleared before browsing, so an empty result leaves it empty and page 3 answers
// "Pasta inválida". Browsing starts at the configured folder and not at the one chosen last.
void TfrmDlgInfoExport::btnLocalizaPastaClick()
{
    edtPasta->clear();
    const QString inicio = dmMain ? dmMain->RetornaPastaExportacao() : QString();
    const QString escolhida = EscolhePasta() ? EscolhePasta()(inicio)
                                             : EscolhePastaDialogo(this, QStringLiteral("Pasta"), inicio);
    edtPasta->setText(escolhida);
}

// Name, type and folder are read from the controls at the time of the call, while the destination
// code, the filter and the selected codes come from what the wizard stored on its way.
void TfrmDlgInfoExport::PegaInfoExport(TInfoExport &info) const
{
    // Starts from a fresh object, so nothing the caller had in info survives.
    info = TInfoExport();
    info.NomeDestino = NomeDestino();
    info.CodDestino = m_finalizado ? m_codDestino : QString();
    info.TipoExportacao = TipoExportacao();
    info.Texto4.clear();
    info.FiltroGestao = m_filtroGestao;
    // One string with a line feed between codes and none at the end: A and C give two lines.
    info.Selecionados = m_chaves.join(u'\n');
    info.PastaExportacao = edtPasta->text().trimmed();
}
