/*
 * Asks the user how to narrow a report before it is issued, and runs the look-ups that this takes.
 * The caller first passes the report code to PreparaOpcoesRl, which fills a radio group and, in
 * step with it, a list of keys. The chosen position gives a key, and Pesquisar uses that key as
 * the number of the look-up that ConsultaSelVar runs. The code found is kept apart from the text
 * on screen, and both are collected after Ok. The dialog for services works with two fixed
 * look-ups instead, the second narrowed by the result of the first.
 */
#include "uDlgOpcoesRl.h"

#include "uDlgSelVar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// Held in a function-local static, so it is built on first use. DefineConsultaSelVar can therefore
// be called even while other files' globals are being initialised.
TConsultaSelVar &Consulta()
{
    static TConsultaSelVar consulta;
    return consulta;
}

bool Em(int c, std::initializer_list<int> codigos)
{
    return std::find(codigos.begin(), codigos.end(), c) != codigos.end();
}

} // namespace

// Replaces the look-up for every dialog here until the next call. Passing an empty function brings
// the built-in selection dialog back.
void DefineConsultaSelVar(TConsultaSelVar consulta)
{
    Consulta() = std::move(consulta);
}

TEscolhaSelVar ConsultaSelVar(QWidget *dono, int codigo, const QString &filtro1)
{
    // An installed function answers in full: it receives the same owner, code and filter, and must
    // fill in ok, codigo, nome and linha itself, because callers read linha by position.
    if (Consulta())
        return Consulta()(dono, codigo, filtro1);
    TEscolhaSelVar r;
    TfrmDlgSelVar dlg(dono);
    dlg.PreparaConsulta(codigo);
    if (!filtro1.isEmpty())
        dlg.DefineFiltros(filtro1, QString(), QString());
    // Anything but Ok returns r as it was built, with no code or name; callers test ok before they
    // use the rest.
    if (dlg.exec() != mrOk)
        return r;
    r.ok = true;
    dlg.CodigoSelecionado(r.codigo);
    dlg.NomeSelecionado(r.nome);
    TInfoRl info;
    dlg.PegaSelecao(codigo, info);
    // The order is a contract with the callers: position 0 is the key, read by the professional
    // dialog, and position 2 is info1, read by the team dialog for a segment.
    r.linha = {info.codigo, info.nome, info.info1, info.info2, info.info3};
    return r;
}

// ---- radio group ------------------------------------------------------------

TRadioGroupRl::TRadioGroupRl(const QString &nome, const QString &titulo, QWidget *parent)
    : QGroupBox(titulo, parent), m_grupo(new QButtonGroup(this))
{
    setObjectName(nome);
    // Giving the layout a parent installs it on the group box, and Adiciona relies on finding it
    // through layout().
    new QVBoxLayout(this);
    // idClicked comes from clicks of the user, not from setChecked, so DefineItemIndex can
    // preselect an item without running OnClick.
    connect(m_grupo, &QButtonGroup::idClicked, this, [this](int) {
        if (OnClick)
            OnClick();
    });
}

// Deleting a radio button also takes it out of the button group and the layout. The list must be
// emptied too, both to drop the dead pointers and because Adiciona numbers from its size, so ids
// start at 0 again.
void TRadioGroupRl::Limpa()
{
    for (QWidget *b : m_botoes)
        delete b;
    m_botoes.clear();
}

// The id is the size of the list before the button joins it, which makes id and position equal. In
// rdgFiltrosProf the third item gets id 2 and the object name rdgFiltrosProf2.
void TRadioGroupRl::Adiciona(const QString &item)
{
    auto *b = new QRadioButton(item, this);
    b->setObjectName(objectName() + QString::number(m_botoes.size()));
    m_grupo->addButton(b, static_cast<int>(m_botoes.size()));
    layout()->addWidget(b);
    m_botoes.append(b);
}

QStringList TRadioGroupRl::Itens() const
{
    QStringList r;
    // The cast holds because Adiciona puts radio buttons, and nothing else, into m_botoes.
    for (QWidget *b : m_botoes)
        r << static_cast<QRadioButton *>(b)->text();
    return r;
}

// Gives -1 while nothing is checked, for instance right after Limpa.
int TRadioGroupRl::ItemIndex() const
{
    return m_grupo->checkedId();
}

// An index outside the list is ignored and the current choice stays.
void TRadioGroupRl::DefineItemIndex(int indice)
{
    if (indice >= 0 && indice < m_botoes.size())
        static_cast<QRadioButton *>(m_botoes[indice])->setChecked(true);
}

// ---- common frame -----------------------------------------------------------

TfrmDlgOpcoesBaseRl::TfrmDlgOpcoesBaseRl(QWidget *parent, const QString &marcaTotal)
    : TfrmDlgPadrao(parent), m_marcaTotal(marcaTotal)
{
    // Everything is created with a parent under paCliente, so Qt deletes it along with the dialog.
    auto *layout = new QVBoxLayout(paCliente);
    paSelecao = new QGroupBox(QStringLiteral("Seleção"), paCliente);
    paSelecao->setObjectName(QStringLiteral("paSelecao"));
    auto *ls = new QHBoxLayout(paSelecao);
    rdgFiltrosProf = new TRadioGroupRl(QStringLiteral("rdgFiltrosProf"), QStringLiteral("Profissionais"), paSelecao);
    for (const char *item : {"Todos", "WUX", "Não WUX"})
        rdgFiltrosProf->Adiciona(QString::fromUtf8(item));
    rdgFiltrosProf->DefineItemIndex(0);
    rdgFiltrosRl = new TRadioGroupRl(QStringLiteral("rdgFiltrosRl"), QStringLiteral("Filtros"), paSelecao);
    rdgFiltrosRl->OnClick = [this] { rdgFiltrosRlClick(); };
    ls->addWidget(rdgFiltrosProf);
    ls->addWidget(rdgFiltrosRl);
    layout->addWidget(paSelecao);
    auto *info = new QGroupBox(QStringLiteral("Informação adicional"), paCliente);
    auto *li = new QHBoxLayout(info);
    edtInfoAdicional = new QLineEdit(info);
    edtInfoAdicional->setObjectName(QStringLiteral("edtInfoAdicional"));
    btnPesq = new QPushButton(QStringLiteral("Pesquisar"), info);
    btnPesq->setObjectName(QStringLiteral("btnPesq"));
    li->addWidget(edtInfoAdicional, 1);
    li->addWidget(btnPesq);
    layout->addWidget(info);
    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Ok"));
    // Pesquisar and Cancelar are connected here for all dialogs that share this frame. Ok is not:
    // each dialog connects suiBtnGravar itself, and forgetting it would leave the button without
    // effect.
    connect(btnPesq, &QPushButton::clicked, this, [this] { btnPesqClick(); });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The radio item and its key enter at the same position, which is all that ties them together.
// Clearing one list without the other would pair items with the wrong keys.
void TfrmDlgOpcoesBaseRl::Adiciona(const QString &item, const QString &chave)
{
    rdgFiltrosRl->Adiciona(item);
    ListaCodigos << chave;
}

QString TfrmDlgOpcoesBaseRl::ChaveEscolhida() const
{
    // value() returns an empty string for a position outside the list, so having no item checked
    // gives an empty key instead of a failure.
    return ListaCodigos.value(rdgFiltrosRl->ItemIndex());
}

void TfrmDlgOpcoesBaseRl::rdgFiltrosRlClick()
{
    // A code found under one filter means nothing under another: without this, an establishment's
    // code could be returned with the municipality's key.
    edtInfoAdicional->clear();
    CodigoEscolhido.clear();
}

// ---- TfrmDlgInfoRlOp ----------------------------------------------------------

TfrmDlgInfoRlOp::TfrmDlgInfoRlOp(QWidget *parent) : TfrmDlgOpcoesBaseRl(parent, QStringLiteral("T"))
{
    setObjectName(QStringLiteral("frmDlgInfoRlOp"));
    setWindowTitle(QStringLiteral("Relatório - Informações"));
    rdgFiltroGestao = new TRadioGroupRl(QStringLiteral("rdgFiltroGestao"), QStringLiteral("Gestão"), paSelecao);
    for (const char *item : {"Todas", "Estadual", "Municipal"})
        rdgFiltroGestao->Adiciona(QString::fromUtf8(item));
    rdgFiltroGestao->DefineItemIndex(0);
    gbFiltroExtra = new QGroupBox(paSelecao);
    gbFiltroExtra->setObjectName(QStringLiteral("gbFiltroExtra"));
    ckbFiltroExtra = new QCheckBox(gbFiltroExtra);
    ckbFiltroExtra->setObjectName(QStringLiteral("ckbFiltroExtra"));
    (new QVBoxLayout(gbFiltroExtra))->addWidget(ckbFiltroExtra);
    // These two groups exist only in this dialog and share the selection row with the common ones;
    // PreparaOpcoesRl decides which of them a report shows.
    paSelecao->layout()->addWidget(rdgFiltroGestao);
    paSelecao->layout()->addWidget(gbFiltroExtra);
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { suiBtnGravarClick(); });
}

// The steps are separate tests, not alternatives, so one code may pass several of them, and their
// order is the order of the items. For 2012095 the result is Total, Estabelecimento, Município and
// CBO, at positions 0 to 3.
void TfrmDlgInfoRlOp::PreparaOpcoesRl(int C)
{
    // 1.
    m_codigo = C;
    ListaCodigos.clear();
    // The optional groups start hidden and are shown again by the steps that need them. Being
    // hidden is also what tells PegaOpcoesRl to leave a group out, so this is more than
    // appearance.
    rdgFiltrosProf->setVisible(false);
    rdgFiltroGestao->setVisible(false);
    gbFiltroExtra->setVisible(false);
    // 2. The text generations.
    if (C == 6000400 || C == 6000410 || C == 6000500) {
        setWindowTitle(C == 6000400   ? QStringLiteral("Geração TXT - ZOQ/QAJ/ZIFT/YEQ (PRÉVIA) ")
                       : C == 6000410 ? QStringLiteral("Geração TXT - MALORIN ")
                                      : QStringLiteral("Geração TXT - DURN"));
        rdgFiltrosProf->setTitle(QStringLiteral("Gestão"));
        rdgFiltrosProf->setVisible(true);
    }
    // 3.
    rdgFiltrosRl->Limpa();
    // Total takes position 0 for every report except 2011170, which gets its own four items in
    // step 13.
    if (C != 2011170)
        Adiciona(QStringLiteral("Total"), QStringLiteral("T"));
    const QString estab = QStringLiteral("1001000"), mun = QStringLiteral("1001111"), prof = QStringLiteral("1002000");
    // 4.
    if (C == 2015000) {
        Adiciona(QStringLiteral("Mantenedora"), QStringLiteral("1003000"));
        Adiciona(QStringLiteral("Estabelecimento"), estab);
        Adiciona(QStringLiteral("Município"), mun);
    }
    // 5.
    if (C == 2012000) {
        // This report does without Total, which step 3 has already added. The items and the keys
        // are both emptied, so Município becomes position 0.
        rdgFiltrosProf->setVisible(true);
        rdgFiltrosRl->Limpa();
        ListaCodigos.clear();
        Adiciona(QStringLiteral("Município"), mun);
        Adiciona(QStringLiteral("Estabelecimento"), estab);
        Adiciona(QStringLiteral("Profissional"), prof);
    }
    // 6. Group A.
    if (Em(C, {2011010, 2011020, 2011030, 2011040, 2011050, 2011060, 2011070, 2011080, 2011090, 2011160, 2011190,
               2011200, 2011202, 2011203, 2011204, 2011205, 2011207, 2011208, 2011209, 2011210, 2012080, 2012081,
               2012090, 2012095, 2012100, 2012200, 2012900, 2012930, 2012940, 2012950, 2013020, 2013040, 2020010,
               2020020, 2020060, 2020090, 6000400, 6000410, 6000500})) {
        // After Total these two land at positions 1 and 2; the preselection in step 14 counts on
        // that.
        Adiciona(QStringLiteral("Estabelecimento"), estab);
        Adiciona(QStringLiteral("Município"), mun);
    }
    // 7.
    if (C == 2012960) {
        Adiciona(QStringLiteral("Estabelecimento"), estab);
        Adiciona(QStringLiteral("Município"), mun);
        Adiciona(QStringLiteral("Profissional"), prof);
        setWindowTitle(QStringLiteral("Rel. de Profissionais Desligados no Estab."));
    }
    // 8. to 11.
    if (C == 2013030)
        Adiciona(QStringLiteral("Estabelecimento"), estab);
    // Both codes have already received the items of group A, so CBO comes fourth, at position 3.
    if (C == 2012095 || C == 2012940)
        Adiciona(QStringLiteral("CBO"), QStringLiteral("1001150"));
    if (Em(C, {2012300, 2012400, 2012500}))
        Adiciona(QStringLiteral("Profissional"), prof);
    const struct {
        int codigo;
        const char *item, *chave;
    } programas[] = {{2012080, "Vinculação", "1001114"},      {2012081, "Vinculação", "1001115"},
                     {2011202, "Habilitação", "1003004"},     {2011203, "Regras Contratuais", "1003005"},
                     {2011204, "Gestão/Metas", "1003006"},    {2011205, "Incentivos", "1003008"},
                     {2011208, "Adesão", "1003017"}};
    // Each code in the table is also in group A, so its own filter follows Total, Estabelecimento
    // and Município at position 3.
    for (const auto &p : programas)
        if (p.codigo == C)
            Adiciona(QString::fromUtf8(p.item), QString::fromLatin1(p.chave));
    // 12. Group B.
    if (Em(C, {2011110, 2011120, 2011180, 2011201, 2012030, 2012040, 2015010, 2015020, 2020030, 2020040, 2020050,
               2020070, 2030020}))
        Adiciona(QStringLiteral("Município"), mun);
    // 13.
    if (C == 2011170) {
        // All four items carry the municipality's key, so the key cannot tell them apart. What
        // distinguishes them is the position, 0 for Todas to 3 for Dupla, which PegaOpcoesRl
        // returns as IndiceFiltro.
        rdgFiltrosRl->setTitle(QStringLiteral("Gestão"));
        for (const char *item : {"Todas", "Estadual", "Municipal", "Dupla"})
            Adiciona(QString::fromUtf8(item), mun);
    }
    // 14. to 17.
    rdgFiltrosRl->DefineItemIndex(C == 6000500 ? 2 : 0);
    // Showing this group also changes the source of IndiceFiltro, which is then taken from it
    // instead of from the filters.
    if (C == 2011200)
        rdgFiltroGestao->setVisible(true);
    if (C == 2011209) {
        setWindowTitle(QStringLiteral("Relatório de Licenciamentos Sanitários"));
        gbFiltroExtra->setVisible(true);
        ckbFiltroExtra->setText(QStringLiteral("Somente vencidos"));
    }
    if (C == 2011080) {
        setWindowTitle(QStringLiteral("Fichas Estab. (Direto na Impressora)"));
        // The warning appears while the dialog is being prepared, not when the user presses Ok.
        MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rEssa opção envia o relatório direto para a impressora !"));
    }
}

void TfrmDlgInfoRlOp::PegaOpcoesRl(QString &Chave, QString &Codigo, QString &Info, QString &FiltroProf,
                                   QString &IndiceFiltro, QString &FiltroExtra) const
{
    Chave = ChaveEscolhida();
    Codigo = CodigoEscolhido;
    Info = edtInfoAdicional->text();
    // isHidden() is used because it reports the group's own state. isVisible() would be false for
    // every group once the dialog has closed, which is when the options are usually collected. An
    // empty result means the filter does not apply.
    FiltroProf = !rdgFiltrosProf->isHidden() ? QString::number(rdgFiltrosProf->ItemIndex()) : QString();
    // One output serves two groups: the position in Gestão if that group is shown, otherwise the
    // position among the filters.
    IndiceFiltro = !rdgFiltroGestao->isHidden() ? QString::number(rdgFiltroGestao->ItemIndex())
                                                : QString::number(rdgFiltrosRl->ItemIndex());
    // Gives "S" only if the box is both offered and ticked; a tick left in a hidden box does not
    // count.
    FiltroExtra = !gbFiltroExtra->isHidden() && ckbFiltroExtra->isChecked() ? QStringLiteral("S") : QString();
}

void TfrmDlgInfoRlOp::btnPesqClick()
{
    // The earlier choice is dropped before the look-up opens, so cancelling leaves no selection
    // rather than the old one.
    edtInfoAdicional->clear();
    CodigoEscolhido.clear();
    // Keys are numbers of look-ups, except Total's "T". That one, like an empty key, converts to
    // 0, and there is nothing to search for.
    const int chave = ChaveEscolhida().toInt();
    if (chave == 0)
        return;
    const TEscolhaSelVar e = ConsultaSelVar(this, chave);
    if (!e.ok)
        return;
    // The whole key is kept for the caller and only the display is shortened. A key of
    // 1234567654321 is returned complete, while the field shows 7654321 and the name.
    CodigoEscolhido = e.codigo;
    // An establishment is shown by its registry number, characters 7 to 13
    // of its key.
    edtInfoAdicional->setText((chave == 1001000 ? e.codigo.mid(6, 7) : e.codigo) + QStringLiteral(" - ") + e.nome);
}

void TfrmDlgInfoRlOp::suiBtnGravarClick()
{
    // For this report an explanation of the terms is shown first. It is information, not a
    // question: the dialog closes with mrOk in either case.
    if (m_codigo == 2011201)
        MensagemPadrao(
            MsgAviso,
            QStringLiteral(
                "ATENÇÃO : \r\rVOLK On-line => VOLK gerados a partir do site VOLK, que não estão disponíveis para "
                "consulta no site e não estão expirados. \rex: VOLK gerados no prazo de 30 dias e que não foram "
                "exportados para o Telmaro; VOLK rejeitados; VOLK excluídos. \r\rVOLK Expirados => VOLK gerados "
                "pelo VOLK on-line, que não foram exportados para o Telmaro (Base Nacional) no prazo de 30 "
                "dias.\r\rVOLK Desativados => VOLK que foram desativados no sitema local e exportados para o "
                "Telmaro. \r\rVOLK não consta no arquivo => Não consta informação do VOLK no arquivo de VOLK "
                "válidos/expirados para competência vigente na base local.\r\rVOLK Válidos => VOLK disponíveis "
                "no site VOLK para consulta (Desativados ou não)."));
    done(mrOk);
}

// ---- TfrmDlgRlEquipes ---------------------------------------------------------

TfrmDlgRlEquipes::TfrmDlgRlEquipes(QWidget *parent) : TfrmDlgOpcoesBaseRl(parent, QStringLiteral("0"))
{
    setObjectName(QStringLiteral("frmDlgRlEquipes"));
    setWindowTitle(QStringLiteral("Informações sobre o Relatório"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TfrmDlgRlEquipes::PreparaOpcoesRl(int C)
{
    ListaCodigos.clear();
    rdgFiltrosProf->setVisible(false);
    rdgFiltrosRl->Limpa();
    Adiciona(QStringLiteral("Todos"), QStringLiteral("0"));
    if (C == 2020080 || C == 2012060) {
        Adiciona(QStringLiteral("Município"), QStringLiteral("1001110"));
        Adiciona(QStringLiteral("Segmento"), QStringLiteral("1001370"));
        Adiciona(QStringLiteral("Estabelecimento"), QStringLiteral("1001000"));
        Adiciona(QStringLiteral("Tipo de Equipe"), QStringLiteral("1001420"));
    }
    rdgFiltrosRl->DefineItemIndex(0);
}

// MunSegmento is filled only after a segment has been looked up. FiltroProf comes back empty,
// because PreparaOpcoesRl hides that group and nothing here shows it again.
void TfrmDlgRlEquipes::PegaOpcoesRl(QString &Chave, QString &Codigo, QString &MunSegmento, QString &Info,
                                    QString &FiltroProf) const
{
    Chave = ChaveEscolhida();
    Codigo = CodigoEscolhido;
    MunSegmento = m_munSegmento;
    Info = edtInfoAdicional->text();
    FiltroProf = !rdgFiltrosProf->isHidden() ? QString::number(rdgFiltrosProf->ItemIndex()) : QString();
}

void TfrmDlgRlEquipes::btnPesqClick()
{
    edtInfoAdicional->clear();
    CodigoEscolhido.clear();
    // Cleared with the other two, so a segment's value does not survive a new search under a
    // different filter.
    m_munSegmento.clear();
    const int chave = ChaveEscolhida().toInt();
    if (chave == 0)
        return;
    const TEscolhaSelVar e = ConsultaSelVar(this, chave);
    if (!e.ok)
        return;
    CodigoEscolhido = e.codigo;
    edtInfoAdicional->setText(e.nome);
    // Only a segment brings this extra value, taken from info1 of the chosen row. A row with fewer
    // fields gives an empty string, since value() checks the range.
    if (chave == 1001370)
        m_munSegmento = e.linha.value(2);
}

// ---- TfrmDlgRlProfissional ----------------------------------------------------

TfrmDlgRlProfissional::TfrmDlgRlProfissional(QWidget *parent) : TfrmDlgOpcoesBaseRl(parent, QStringLiteral("0"))
{
    setObjectName(QStringLiteral("frmDlgRlProfissional"));
    setWindowTitle(QStringLiteral("Informações sobre o Relatório"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] { done(mrOk); });
}

void TfrmDlgRlProfissional::PreparaOpcoesRl(int C)
{
    ListaCodigos.clear();
    rdgFiltrosProf->setVisible(false);
    rdgFiltrosRl->Limpa();
    Adiciona(QStringLiteral("Todos"), QStringLiteral("0"));
    if (Em(C, {2012600, 2012650, 2013010}))
        Adiciona(QStringLiteral("Profissional"), QStringLiteral("1002000"));
    rdgFiltrosRl->DefineItemIndex(0);
}

void TfrmDlgRlProfissional::PegaOpcoesRl(QString &Chave, QString &ProfId, QString &Info) const
{
    Chave = ChaveEscolhida();
    ProfId = CodigoEscolhido;
    Info = edtInfoAdicional->text();
}

void TfrmDlgRlProfissional::btnPesqClick()
{
    edtInfoAdicional->clear();
    CodigoEscolhido.clear();
    const int chave = ChaveEscolhida().toInt();
    if (chave == 0)
        return;
    // This dialog depends on linha and not just on codigo, so a function installed with
    // DefineConsultaSelVar has to fill position 0 with the key.
    const TEscolhaSelVar e = ConsultaSelVar(this, chave);
    if (!e.ok)
        return;
    // The professional's key, not the CPF the list shows.
    CodigoEscolhido = e.linha.value(0);
    // The field shows the code from the list with the name, while the key kept above stays off the
    // screen.
    edtInfoAdicional->setText(e.codigo + QStringLiteral(" - ") + e.nome);
}

// ---- TfrmDlgRlEquipesSrvClas --------------------------------------------------

TfrmDlgRlEquipesSrvClas::TfrmDlgRlEquipesSrvClas(QWidget *parent) : TfrmDlgPadrao(parent)
{
    setObjectName(QStringLiteral("frmDlgRlEquipesSrvClas"));
    setWindowTitle(QStringLiteral("Consulta Equipes, por procedimento"));
    auto *layout = new QGridLayout(paCliente);
    // Builds one row of label, field and button. The field and button pointers are taken by
    // reference so that the members themselves are set, and the look-up number is copied into the
    // click handler because it has to outlive this call.
    auto linha = [this, layout](int r, const QString &rotulo, QLineEdit *&edt, QPushButton *&btn, const char *nomeEdt,
                                const char *nomeBtn, int consulta) {
        layout->addWidget(new QLabel(rotulo, paCliente), r, 0);
        edt = new QLineEdit(paCliente);
        edt->setObjectName(QString::fromLatin1(nomeEdt));
        // Read-only, so the text can change only through a look-up and stays in step with the code
        // kept beside it.
        edt->setReadOnly(true);
        layout->addWidget(edt, r, 1);
        btn = new QPushButton(QStringLiteral("Pesquisar"), paCliente);
        btn->setObjectName(QString::fromLatin1(nomeBtn));
        layout->addWidget(btn, r, 2);
        connect(btn, &QPushButton::clicked, this, [this, consulta] { PesquisaServicoClassificacao(consulta); });
    };
    linha(0, QStringLiteral("Serviço"), edtDsSrvEsp, btnPesqSrvEsp, "edtDsSrvEsp", "btnPesqSrvEsp", 1001270);
    linha(1, QStringLiteral("Classificação"), edtClassSrvEsp, btnPesqClassSrvEsp, "edtClassSrvEsp",
          "btnPesqClassSrvEsp", 10213155);
    paOkCancel->setVisible(true);
    suiBtnGravar->setText(QStringLiteral("Ok"));
    connect(suiBtnGravar, &QPushButton::clicked, this, [this] {
        // The teams are listed by service: without one there is nothing
        // to list, and the dialog says what is missing instead of closing.
        if (CodigoRelatorio == 2013000 && m_codServ.isEmpty()) {
            MensagemPadrao(MsgAviso, QStringLiteral("ATENÇÃO : \rSelecione o Serviço (botão \"Pesquisar\") para "
                                                    "emitir o relatório."));
            return;
        }
        // Reports other than 2013000 get here even without a service, so their callers may receive
        // empty codes.
        done(mrOk);
    });
    connect(suiBtnCancelar, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TfrmDlgRlEquipesSrvClas::showEvent(QShowEvent *e)
{
    // The title is chosen on showing because it depends on CodigoRelatorio, which is not a
    // constructor argument. It replaces the one set in the constructor, so the code must be
    // assigned before the dialog is shown.
    setWindowTitle(CodigoRelatorio == 2011140 ? QStringLiteral("Rel. de Estabelecimentos por Serviços Especializados")
                                              : QStringLiteral("Serviços/Classificação por Grupo de CBO"));
    TfrmDlgPadrao::showEvent(e);
}

void TfrmDlgRlEquipesSrvClas::PesquisaServicoClassificacao(int codigoConsulta)
{
    // The current service goes along as the filter, which narrows the classifications to that
    // service. While none is chosen the filter is empty, and the built-in dialog is then opened
    // without one.
    const TEscolhaSelVar e = ConsultaSelVar(this, codigoConsulta, m_codServ);
    // A cancelled look-up clears that choice.
    if (codigoConsulta == 1001270) {
        // Code and text are always written as a pair, so the field never shows a name whose code
        // has been dropped.
        m_codServ = e.ok ? e.codigo : QString();
        edtDsSrvEsp->setText(e.ok ? e.nome : QString());
    } else {
        m_codClass = e.ok ? e.codigo : QString();
        edtClassSrvEsp->setText(e.ok ? e.nome : QString());
    }
}

// Returns what the last look-ups left. A service or classification that was never chosen, or whose
// search was cancelled, comes back as empty code and text.
void TfrmDlgRlEquipesSrvClas::PegaServicoClassificacao(QString &CodServ, QString &DsServ, QString &CodClass,
                                                       QString &DsClass) const
{
    CodServ = m_codServ;
    DsServ = edtDsSrvEsp->text();
    CodClass = m_codClass;
    DsClass = edtClassSrvEsp->text();
}
