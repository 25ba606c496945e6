// The two pages of the professional editor and the links panel: panels of
// label and control pairs in a grid, each control named after its
// component.
#include "uFrmCadProf.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDmConsultas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Lays label and control pairs into a panel's grid, `colunas` pairs a row.
class TGrade {
public:
    // The layout is built on the panel itself, so Qt installs it as the panel's layout and deletes
    // it with the panel. The TGrade object only holds pointers and a counter and can be a local
    // that ends with the building method. Use one per panel, because a widget takes only one
    // layout, and give at least one column, because Poe and NovaLinha divide by the count.
    TGrade(QWidget *painel, int colunas) : m_painel(painel), m_colunas(colunas)
    {
        m_grade = new QGridLayout(painel);
        m_grade->setContentsMargins(6, 6, 6, 6);
    }
    template <class W>
    W *Poe(W *controle, const QString &rotulo, int largura = 1)
    {
        // A pair too wide for what is left of the row starts the next one, and the skipped places
        // stay empty. With 3 columns, position 2 and width 2, 2 + 2 exceeds 3, so the position
        // moves to 3, the start of the second row. A width must not exceed the column count, since
        // no row could then hold it.
        if (m_pos % m_colunas + largura > m_colunas)
            m_pos += m_colunas - m_pos % m_colunas;
        // Each pair owns two grid columns, the even one for the label and the odd one for the
        // control. Position 4 with 3 columns gives row 1 and grid column 2, so the label sits in
        // column 2 and the control in column 3.
        const int linha = m_pos / m_colunas, coluna = (m_pos % m_colunas) * 2;
        // Without a label the label column stays empty rather than being given to the control, so
        // buttons and titled boxes still line up with the fields above them.
        if (!rotulo.isEmpty()) {
            auto *l = new QLabel(rotulo, m_painel);
            l->setBuddy(controle);
            m_grade->addWidget(l, linha, coluna);
        }
        // A wide control also covers the label columns of the pairs it swallows: width 1 spans 1
        // grid column, width 2 spans 3 and width 3 spans 5.
        m_grade->addWidget(controle, linha, coluna + 1, 1, largura * 2 - 1);
        m_pos += largura;
        return controle;
    }
    // A control beside the last one, in the same cell.
    void Junto(QWidget *anterior, QWidget *controle)
    {
        // The earlier widget must itself be an item of this grid, or it is not found and no
        // position can be read. After one join the control is inside a cell and only the cell is
        // in the grid, which is why callers that add a third or fourth control pass parentWidget()
        // of the one joined last.
        int indice = m_grade->indexOf(anterior);
        int linha, coluna, linhas, colunas;
        m_grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        // The position and span are read before this removal, since the grid forgets them with the
        // item. The new cell needs them to take the same place.
        m_grade->removeWidget(anterior);
        auto *celula = new QWidget(m_painel);
        auto *h = new QHBoxLayout(celula);
        h->setContentsMargins(0, 0, 0, 0);
        anterior->setParent(celula);
        controle->setParent(celula);
        // A short code beside its name (the birth municipality's six
        // digits) keeps room for the whole code; the name takes the rest.
        auto *codigo = qobject_cast<QLineEdit *>(anterior);
        // This branch needs two line edits, the first with a short maximum length. A field made
        // with length 0 keeps Qt's default maximum of 32767, and a cell from an earlier join is a
        // plain widget, so both go to the other branch.
        if (codigo && codigo->maxLength() <= 15 && qobject_cast<QLineEdit *>(controle)) {
            const QFontMetrics fm(codigo->font());
            // The width is measured in zeros of the field's own font, one more than the code can
            // hold, plus 12 pixels: a six-digit code gets the width of seven zeros and the extra
            // 12.
            codigo->setMinimumWidth(fm.horizontalAdvance(QString(codigo->maxLength() + 1, QLatin1Char('0'))) + 12);
            h->addWidget(anterior);
            h->addWidget(controle, 1);
        } else {
            // Here the earlier widget takes the spare width and the new one, a button or a state
            // abbreviation, keeps its own size.
            h->addWidget(anterior, 1);
            h->addWidget(controle);
        }
        // The cell takes over the old place and span, and m_pos is left alone, so the next Poe
        // goes on as if nothing had been joined.
        m_grade->addWidget(celula, linha, coluna, linhas, colunas);
    }
    void NovaLinha()
    {
        // Nothing happens at the start of a row, so a repeated call leaves no blank row. In a grid
        // of 4 columns, position 5 moves to 8 and position 8 stays.
        if (m_pos % m_colunas)
            m_pos += m_colunas - m_pos % m_colunas;
    }

private:
    QWidget *m_painel;
    QGridLayout *m_grade;
    int m_colunas;
    // The next free place, counted in pairs from left to right and row by row. Places skipped by a
    // wrap are counted too, so the row and column can be worked out from this number alone.
    int m_pos = 0;
};

// The box comes back without a layout. The caller gives it one, either through a TGrade or
// directly, before it puts anything in it.
QGroupBox *Painel(QWidget *pai, const char *nome, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// A length of 0 sets no maximum. Fields whose letters must stay as typed, such as the e-mail, pass
// false for the last argument and are not handed to DefineMaiusculas.
QLineEdit *Edit(QWidget *pai, const char *nome, int tamanho, bool maiusculas = true)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculas)
        DefineMaiusculas(e);
    return e;
}

// A date edit: typed as the digits of dd/mm/yyyy, which the mask places
// around its slashes; the field rules judge what was typed (an empty mask
// is an empty date).
QLineEdit *Data(QWidget *pai, const char *nome)
{
    // No length is passed because an input mask in Qt fixes the number of places itself.
    QLineEdit *e = Edit(pai, nome, 0, false);
    DefineMascaraData(e);
    return e;
}

QLineEdit *SoLeitura(QWidget *pai, const char *nome)
{
    // Read-only stops typing but not setText, so the program can still fill the field. Its text
    // comes from code, so it needs neither a maximum nor upper-casing.
    QLineEdit *e = Edit(pai, nome, 0, false);
    e->setReadOnly(true);
    return e;
}

QComboBox *Combo(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // The user may type in the combo, but Enter on an unknown text must not add it to the list.
    // The text then matches no item, and the field rules refuse it through ItemCombo.
    c->setInsertPolicy(QComboBox::NoInsert);
    // As wide as its cell, not as its longest item (its list opens as wide
    // as the items): the page fits a laptop's screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The size policy above works from this number of characters, so a long item no longer widens
    // the column of the grid.
    c->setMinimumContentsLength(12);
    // The line edit exists only once the combo is editable, so this has to come after setEditable.
    DefineMaiusculas(c->lineEdit());
    return c;
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The comparison is exact and the affirmative mark differs by field, "S" for the WUX flag and "1"
// for the preceptor and resident flags. Another value, an empty one included, reads as "Não".
QString SimNao(const QString &valor, const char *sim)
{
    return valor == QLatin1String(sim) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

// The tab tsIdentificacao must exist before this runs, as it becomes the parent of the panels and
// gets the column that stacks them: identification, programmes, links and the two grids.
void TfrmCadProf::MontaPaginaIdentificacao()
{
    auto *coluna = new QVBoxLayout(tsIdentificacao);

    auto *ident = Painel(tsIdentificacao, "pnlIdentificacao", QStringLiteral("Identificação"));
    pnlIdentificacao = ident;
    TGrade g(ident, 3);
    edtCpf = g.Poe(Edit(ident, "edtCpf", 11), QStringLiteral("CPF"));
    edtNmProf = g.Poe(Edit(ident, "edtNmProf", 60), QStringLiteral("Nome do Profissional"));
    edtCodigoCns = g.Poe(Edit(ident, "edtCodigoCns", 15), QStringLiteral("Código CNS"));
    btnObterCNS = Botao(ident, "btnObterCNS", QStringLiteral("Obter CNS"));
    btnCorrigirCNS = Botao(ident, "btnCorrigirCNS", QStringLiteral("Corrigir CNS"));
    // The three fields above fill the first row of three, so the two buttons open the second row,
    // each under the control column of its pair.
    g.Poe(btnObterCNS, QString());
    g.Poe(btnCorrigirCNS, QString());
    coluna->addWidget(ident);

    auto *prog = Painel(tsIdentificacao, "pnlProgramas", QStringLiteral("Participação em Programas/Projetos"));
    pnlProgramas = prog;
    TGrade gp(prog, 4);
    lblPrograma = gp.Poe(Rotulo(prog, "lblPrograma"), QStringLiteral("Programa"));
    lblDtAdesao = gp.Poe(Rotulo(prog, "lblDtAdesao"), QStringLiteral("Data de Adesão"));
    lblMunAtuacao = gp.Poe(Rotulo(prog, "lblMunAtuacao"), QStringLiteral("Município de Atuação"));
    lblPerfil = gp.Poe(Rotulo(prog, "lblPerfil"), QStringLiteral("Perfil"));
    coluna->addWidget(prog);

    // This call creates pnlVinculos and pnlGrades but places neither, so it has to come before the
    // two lines that add them to the column.
    MontaVinculos(tsIdentificacao);
    coluna->addWidget(pnlVinculos);
    // The stretch of 1 gives the spare height of the page to the grids, while the panels above
    // keep their natural height.
    coluna->addWidget(pnlGrades, 1);
}

// Builds two widgets under the given parent, the panel of link fields and the panel with the two
// grids, and leaves their placing to the caller. The fields wrap by themselves in rows of three
// pairs, so a field added or widened here shifts the ones after it.
void TfrmCadProf::MontaVinculos(QWidget *pai)
{
    auto *vinc = Painel(pai, "pnlVinculos", QStringLiteral("Vínculos"));
    pnlVinculos = vinc;
    TGrade g(vinc, 3);
    // Two columns wide: the establishment's name is read whole.
    edtVolk = g.Poe(SoLeitura(vinc, "edtVolk"), QStringLiteral("VOLK e Nome Fantasia do Estabelecimento"), 2);
    // The cap is needed because this field has no short maximum length: Junto therefore stretches
    // it as the first widget, and without the cap it would take the width meant for the name.
    edtVolk->setMaximumWidth(90);
    edtNmFantasia = SoLeitura(vinc, "edtNmFantasia");
    g.Junto(edtVolk, edtNmFantasia);
    btnPesqVolk = Botao(vinc, "btnPesqVolk", QStringLiteral("Pesquisar"));
    // The name field already sits in the cell made by the join before, so that cell is what the
    // grid knows and what must be passed.
    g.Junto(edtNmFantasia->parentWidget(), btnPesqVolk);
    lblEsferaAdm = g.Poe(Rotulo(vinc, "lblEsferaAdm"), QStringLiteral("Esfera Administrativa"));
    dtEntradaProf = g.Poe(Data(vinc, "dtEntradaProf"), QStringLiteral("Data de Entrada"));
    cmbUFCRM = g.Poe(Combo(vinc, "cmbUFCRM"), QStringLiteral("UF CRM"));
    edtRegistroConselho = g.Poe(Edit(vinc, "edtRegistroConselho", 60), QStringLiteral("Reg. Conselho Classe"));
    cmbOrgaoEmissReg = g.Poe(Combo(vinc, "cmbOrgaoEmissReg"), QStringLiteral("Órgão emissor"));
    // The radio group carries its own title, so it is placed without a label.
    rdgVinculoWux = new TRadioGroup(QStringLiteral("Atendimento ao WUX"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                                    vinc);
    rdgVinculoWux->setObjectName(QStringLiteral("rdgVinculoWux"));
    rdgVinculoWux->DefineColunas(2);
    g.Poe(rdgVinculoWux, QString());
    cmbVinculacao = g.Poe(Combo(vinc, "cmbVinculacao"), QStringLiteral("Vínculo com o Estabelecimento"));
    cmbTipoVinculacao = g.Poe(Combo(vinc, "cmbTipoVinculacao"), QStringLiteral("Vínculo com o Empregador"));
    cmbSubTipoVinculacao = g.Poe(Combo(vinc, "cmbSubTipoVinculacao"), QStringLiteral("Detalhamento do Vínculo"));
    // Fourteen places hold a CNPJ as bare digits, without dots, slash or dash.
    edt_solicita_cnpj = g.Poe(Edit(vinc, "edt_solicita_cnpj", 14, false), QStringLiteral("CNPJ do Empregador"));
    auto *natureza = Painel(vinc, "pnlNaturezaJuridica", QStringLiteral("Natureza Jurídica"));
    auto *hn = new QHBoxLayout(natureza);
    lblNaturezaJuridica = Rotulo(natureza, "lblNaturezaJuridica");
    hn->addWidget(lblNaturezaJuridica);
    g.Poe(natureza, QString(), 2);
    // The counter stands at 14 here, the last place of a row of three. Width 2 does not fit, so
    // the occupation opens the next row at 15 and the place beside the legal nature box stays
    // empty.
    edtCbo = g.Poe(SoLeitura(vinc, "edtCbo"), QStringLiteral("CBO - Código Brasileiro de Ocupação"), 2);
    btnPesqCbo = Botao(vinc, "btnPesqCbo", QStringLiteral("Pesquisar"));
    g.Junto(edtCbo, btnPesqCbo);
    ckbPreceptor = new QCheckBox(QStringLiteral("Profissional Preceptor na Equipe"), vinc);
    ckbPreceptor->setObjectName(QStringLiteral("ckbPreceptor"));
    ckbResidente = new QCheckBox(QStringLiteral("Profissional Residente na Equipe"), vinc);
    ckbResidente->setObjectName(QStringLiteral("ckbResidente"));
    g.Poe(ckbPreceptor, QString());
    g.Poe(ckbResidente, QString());
    g.NovaLinha();
    auto *carga = Painel(vinc, "grbCargaHoraria", QStringLiteral("Carga Horária Semanal"));
    // A second grid with its own counter, inside the box. It does not move the outer one, which
    // counts the whole box as one control when it is placed below.
    TGrade gc(carga, 3);
    edtCargaHorAmb = gc.Poe(Edit(carga, "edtCargaHorAmb", 3, false), QStringLiteral("AMBULATORIAL"));
    edtCargaHorHosp = gc.Poe(Edit(carga, "edtCargaHorHosp", 3, false), QStringLiteral("HOSPITALAR"));
    edtCargaHorOutros = gc.Poe(Edit(carga, "edtCargaHorOutros", 3, false), QStringLiteral("OUTROS"));
    // Width 3 takes the full row, since the box holds three fields of its own.
    g.Poe(carga, QString(), 3);
    dtDesligamentoProf = g.Poe(Data(vinc, "dtDesligamentoProf"), QStringLiteral("Data de Desligamento"));
    cmbMotivoDeslig = g.Poe(Combo(vinc, "cmbMotivoDeslig"), QStringLiteral("Motivo de Desligamento"), 2);
    btnIncVinculo = g.Poe(Botao(vinc, "btnIncVinculo", QStringLiteral("Incluir")), QString());
    btnAltVinculo = g.Poe(Botao(vinc, "btnAltVinculo", QStringLiteral("Alterar")), QString());
    btnExcVinculo = g.Poe(Botao(vinc, "btnExcVinculo", QStringLiteral("Excluir")), QString());
    btnJustificativa_Portaria134 =
        g.Poe(Botao(vinc, "btnJustificativa_Portaria134", QStringLiteral("Justificativa (Portaria 134)")), QString());
    btnJustificativa_NaoDesligVincProf = g.Poe(
        Botao(vinc, "btnJustificativa_NaoDesligVincProf", QStringLiteral("Justificativa de não desligamento do vínculo")),
        QString(), 2);

    // The two grids.
    pnlGrades = new QWidget(pai);
    pnlGrades->setObjectName(QStringLiteral("pnlGrades"));
    auto *vg = new QVBoxLayout(pnlGrades);
    vg->setContentsMargins(0, 0, 0, 0);
    pgCtrlVinculos = new QTabWidget(pnlGrades);
    pgCtrlVinculos->setObjectName(QStringLiteral("pgCtrlVinculos"));
    vg->addWidget(pgCtrlVinculos);

    // Turns a search method of the data module into a function from link code to description. The
    // three searches used below share one signature, a code in and a text out. The method pointer
    // is captured by value, and the columns in turn copy the resulting functions, because they are
    // called long after this method has returned.
    auto desc = [](auto busca) {
        return [busca](const QString &indVinc) {
            QString d;
            if (dmConsultas) {
                // A cell's text may be asked for while Qt is painting, and Qt does not support
                // exceptions passing through its event handling. A failed search therefore ends
                // here.
                try {
                    (dmConsultas->*busca)(indVinc, d);
                } catch (const std::exception &) {
                    // The search may have written part of the text before failing, so the cell is
                    // emptied rather than left half filled.
                    d.clear();
                }
            }
            return d;
        };
    };
    const auto vinculacao = desc(&TdmConsultas::BuscaDescricaoVinculacao);
    const auto tipo = desc(&TdmConsultas::BuscaDescricaoTipoVinculo);
    const auto sub = desc(&TdmConsultas::BuscaDescricaoSubVinculo);
    const QString chaveProf = QString();
    // Each column is a title, a number and a function that makes the cell's text from one record.
    // Several functions query the data module, so showing a row can cost several searches.
    vstVinculosProf = CriaArvoreItens<TVinculoProf>(
        pgCtrlVinculos, QStringLiteral("vstVinculosProf"),
        {{QStringLiteral("Estabelecimento"), 260, [](const TVinculoProf &v) { return v.VolkNomeFanta; }},
         {QStringLiteral("Estab Desativado"), 60,
          [](const TVinculoProf &v) {
              bool desativado = false;
              try {
                  // The establishment's code is the seven characters after the first six of
                  // unidade_id: "1234567654321" gives "7654321". The data module is tested first,
                  // so without it the cell is simply blank, as it is when the search fails.
                  desativado = dmConsultas && dmConsultas->EstabelecimentoDesativado(v.unidade_id.mid(6, 7));
              } catch (const std::exception &) {
              }
              return desativado ? QStringLiteral("X") : QString();
          }},
         {QStringLiteral("CBO"), 200, [](const TVinculoProf &v) { return v.DescricaoCbo; }},
         {QStringLiteral("Solic Desligamento"), 60,
          [](const TVinculoProf &v) {
              // The search has to be given these three outputs, but the column uses only its
              // return value: the mark says that a request exists for this exact link, found by
              // establishment, professional, occupation, WUX flag and link code.
              QString seq, dt, js;
              bool existe = false;
              try {
                  existe = dmConsultas && dmConsultas->BuscaSolicitacaoDesligamento(
                                              v.unidade_id, v.prof_id, v.cod_cbo, v.tp_wux_nao_wux, v.ind_vinc, seq,
                                              dt, js);
              } catch (const std::exception &) {
              }
              return existe ? QStringLiteral("X") : QString();
          }},
         {QStringLiteral("Dt Entrada"), 80, [](const TVinculoProf &v) { return v.dt_entrada; }},
         {QStringLiteral("Vínculo com o Estab."), 120, [vinculacao](const TVinculoProf &v) { return vinculacao(v.ind_vinc); }},
         {QStringLiteral("Vínculo com o Empregador"), 120, [tipo](const TVinculoProf &v) { return tipo(v.ind_vinc); }},
         {QStringLiteral("Detalhamento do Vínc."), 120, [sub](const TVinculoProf &v) { return sub(v.ind_vinc); }},
         {QStringLiteral("CNPJ do Empregador"), 110, [](const TVinculoProf &v) { return v.nu_cnpj_det_vinc; }},
         {QStringLiteral("WUX"), 40, [](const TVinculoProf &v) { return SimNao(v.tp_wux_nao_wux, "S"); }},
         {QStringLiteral("CHS Amb"), 50, [](const TVinculoProf &v) { return v.cg_horaamb; }},
         {QStringLiteral("CHS Hosp"), 50, [](const TVinculoProf &v) { return v.cghorahosp; }},
         {QStringLiteral("CHS Outros"), 50, [](const TVinculoProf &v) { return v.cghoraoutr; }},
         {QStringLiteral("UF CRM"), 40, [](const TVinculoProf &v) { return v.sg_uf_crm; }},
         {QStringLiteral("Registro no Conselho de Classe"), 100, [](const TVinculoProf &v) { return v.n_registro; }},
         {QStringLiteral("Órgão emissor"), 120, [](const TVinculoProf &v) { return v.DescricaoConselho; }},
         {QStringLiteral("Preceptor"), 50, [](const TVinculoProf &v) { return SimNao(v.tp_preceptor, "1"); }},
         {QStringLiteral("Residente"), 50, [](const TVinculoProf &v) { return SimNao(v.tp_residente, "1"); }}});
    pgCtrlVinculos->addTab(vstVinculosProf, QStringLiteral("Vínculos Ativos"));

    // The ended links use another record type, so the columns are listed again instead of being
    // shared. The three description functions serve both grids, since they need only the link
    // code.
    vstVinculosDesligProf = CriaArvoreItens<TVinculoDesligProf>(
        pgCtrlVinculos, QStringLiteral("vstVinculosDesligProf"),
        {{QStringLiteral("Estabelecimento"), 260, [](const TVinculoDesligProf &v) { return v.VolkNomeFanta; }},
         {QStringLiteral("CBO"), 200, [](const TVinculoDesligProf &v) { return v.DescricaoCbo; }},
         {QStringLiteral("Esfera Admin."), 120,
          [](const TVinculoDesligProf &v) {
              QString esfera;
              try {
                  // The code is cut here from the front of the displayed text, as in "7654321 -
                  // CLINICA" giving "7654321". That text must go on starting with the
                  // seven-character code, or this column looks up something else.
                  if (dmConsultas)
                      dmConsultas->BuscaEsferaAdmEstab(v.VolkNomeFanta.left(7), esfera);
              } catch (const std::exception &) {
              }
              return esfera;
          }},
         {QStringLiteral("Dt Entrada"), 80, [](const TVinculoDesligProf &v) { return v.dt_entrada; }},
         {QStringLiteral("Dt Desligamento"), 80, [](const TVinculoDesligProf &v) { return v.dt_desligamento; }},
         {QStringLiteral("Motivo Desligamento"), 160, [](const TVinculoDesligProf &v) { return v.ds_motivo_deslig; }},
         {QStringLiteral("Vínculo com o Estab."), 120,
          [vinculacao](const TVinculoDesligProf &v) { return vinculacao(v.ind_vinc); }},
         {QStringLiteral("Vínculo com o Empregador"), 120, [tipo](const TVinculoDesligProf &v) { return tipo(v.ind_vinc); }},
         {QStringLiteral("Detalhamento do Vínc."), 120, [sub](const TVinculoDesligProf &v) { return sub(v.ind_vinc); }},
         {QStringLiteral("CNPJ do Empregador"), 110, [](const TVinculoDesligProf &v) { return v.nu_cnpj_det_vinc; }},
         {QStringLiteral("WUX"), 40, [](const TVinculoDesligProf &v) { return SimNao(v.tp_wux_nao_wux, "S"); }}});
    // The order of the addTab calls fixes the tab indexes: active links are 0 and ended links are
    // 1.
    pgCtrlVinculos->addTab(vstVinculosDesligProf, QStringLiteral("Vínculos Desligados"));
}

// The panels are children of the inner widget, not of the tab, so that they scroll with it. The
// tab's own layout holds nothing but the scroll area.
void TfrmCadProf::MontaPaginaComplementar()
{
    auto *area = new QScrollArea(tsComplementar);
    // Lets the content follow the width of the visible area. Without it the content would keep its
    // own size and not widen with the window.
    area->setWidgetResizable(true);
    auto *conteudo = new QWidget(area);
    area->setWidget(conteudo);
    auto *fora = new QVBoxLayout(tsComplementar);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(area);
    auto *coluna = new QVBoxLayout(conteudo);

    auto *pes = Painel(conteudo, "pnlDadosPessoais", QStringLiteral("Dados Pessoais"));
    pnlDadosPessoais = pes;
    TGrade g(pes, 3);
    edtNmMae = g.Poe(Edit(pes, "edtNmMae", 60), QStringLiteral("Nome da Mãe"));
    edtNmPai = g.Poe(Edit(pes, "edtNmPai", 60), QStringLiteral("Nome do Pai"));
    edtDtNasc = g.Poe(Data(pes, "edtDtNasc"), QStringLiteral("Data de Nascimento"));
    rdgSexo = new TRadioGroup(QStringLiteral("Sexo"), {QStringLiteral("Masculino"), QStringLiteral("Feminino")}, pes);
    rdgSexo->setObjectName(QStringLiteral("rdgSexo"));
    rdgSexo->DefineColunas(2);
    g.Poe(rdgSexo, QString());
    cmbRacaCor = g.Poe(Combo(pes, "cmbRacaCor"), QStringLiteral("Raça / Cor"));
    cmbEtnia = g.Poe(Combo(pes, "cmbEtnia"), QStringLiteral("Etnia"));
    // The order of these options is a contract with ValidaRegistro, which reads the index: 0 is
    // Brazilian, 1 foreign, 2 naturalised, and a negative index means none chosen. Reordering them
    // would apply the wrong nationality rules.
    rdgNacionalidade = new TRadioGroup(
        QStringLiteral("Nacionalidade"),
        {QStringLiteral("Brasileira"), QStringLiteral("Estrangeira"), QStringLiteral("Naturalizada")}, pes);
    rdgNacionalidade->setObjectName(QStringLiteral("rdgNacionalidade"));
    rdgNacionalidade->DefineColunas(3);
    g.Poe(rdgNacionalidade, QString());
    edtCdMunNasc = g.Poe(Edit(pes, "edtCdMunNasc", 6, false), QStringLiteral("Município de Nascimento"));
    edtNmMunNasc = SoLeitura(pes, "edtNmMunNasc");
    // The six-place code is short, so Junto keeps it just wide enough and gives the rest to the
    // name.
    g.Junto(edtCdMunNasc, edtNmMunNasc);
    edtUfMunNasc = SoLeitura(pes, "edtUfMunNasc");
    edtUfMunNasc->setMaximumWidth(40);
    // Each further join wraps the previous cell in a new one: code and name first, then that cell
    // with the state, then that with the button. The inner cell stretches each time, so the name
    // is what grows.
    g.Junto(edtNmMunNasc->parentWidget(), edtUfMunNasc);
    btnPesqMunNasc = Botao(pes, "btnPesqMunNasc", QStringLiteral("Pesquisar"));
    g.Junto(edtUfMunNasc->parentWidget(), btnPesqMunNasc);
    cmbPaisOrigem = g.Poe(Combo(pes, "cmbPaisOrigem"), QStringLiteral("País de Nascimento (Nacionalidade Estrangeira)"));
    edtDtNaturalizacao = g.Poe(Data(pes, "edtDtNaturalizacao"), QStringLiteral("Dt.Naturalização"));
    edtNoPortaria = g.Poe(Edit(pes, "edtNoPortaria", 16), QStringLiteral("Portaria de Naturalização"));
    edtDtEntrada = g.Poe(Data(pes, "edtDtEntrada"), QStringLiteral("Dt de Entrada no Brasil"));
    cmbEscolaridade = g.Poe(Combo(pes, "cmbEscolaridade"), QStringLiteral("Escolaridade"));
    coluna->addWidget(pes);

    auto *end = Painel(conteudo, "pnlEndereco", QStringLiteral("Endereço"));
    pnlEndereco = end;
    TGrade ge(end, 3);
    cmbCO_PAIS_RESID = ge.Poe(Combo(end, "cmbCO_PAIS_RESID"), QStringLiteral("País de Residência"));
    // Nine places leave room for a CEP typed with its dash, such as 12345-678. ValidaRegistro
    // later keeps the digits only.
    edtCepRes = ge.Poe(Edit(end, "edtCepRes", 9, false), QStringLiteral("CEP"));
    edtCdMunRes = ge.Poe(Edit(end, "edtCdMunRes", 6, false), QStringLiteral("Município de Residência"));
    edtNmMunRes = SoLeitura(end, "edtNmMunRes");
    ge.Junto(edtCdMunRes, edtNmMunRes);
    edtUfMunRes = SoLeitura(end, "edtUfMunRes");
    edtUfMunRes->setMaximumWidth(40);
    ge.Junto(edtNmMunRes->parentWidget(), edtUfMunRes);
    btnPesqMunRes = Botao(end, "btnPesqMunRes", QStringLiteral("Pesquisar"));
    ge.Junto(edtUfMunRes->parentWidget(), btnPesqMunRes);
    cmbTpLogradouro = ge.Poe(Combo(end, "cmbTpLogradouro"), QStringLiteral("Tipo de Logradouro"));
    edtLogradouroRes = ge.Poe(Edit(end, "edtLogradouroRes", 50), QStringLiteral("Logradouro"));
    edtNoRes = ge.Poe(Edit(end, "edtNoRes", 10), QStringLiteral("Número"));
    edtComplRes = ge.Poe(Edit(end, "edtComplRes", 20), QStringLiteral("Complemento"));
    edtBairroRes = ge.Poe(Edit(end, "edtBairroRes", 20), QStringLiteral("Bairro"));
    edtTelefoneRes = ge.Poe(Edit(end, "edtTelefoneRes", 40), QStringLiteral("Telefone"));
    edtno_email = ge.Poe(Edit(end, "edtno_email", 60, false), QStringLiteral("e-mail"));
    coluna->addWidget(end);

    auto *doc = Painel(conteudo, "pnlDocumentacao", QStringLiteral("Documentação"));
    pnlDocumentacao = doc;
    TGrade gd(doc, 4);
    edtNoIdentidade = gd.Poe(Edit(doc, "edtNoIdentidade", 15), QStringLiteral("Identidade"));
    cmbEmissorIdentidade = gd.Poe(Combo(doc, "cmbEmissorIdentidade"), QStringLiteral("Órgão Emissor"));
    cmbUfIdentidade = gd.Poe(Combo(doc, "cmbUfIdentidade"), QStringLiteral("UF"));
    edtDtEmissIdentidade = gd.Poe(Data(doc, "edtDtEmissIdentidade"), QStringLiteral("Data de Emissão"));
    // Eleven is also the length to which ValidaRegistro pads this number with zeros, so the two
    // must change together.
    edtPis = gd.Poe(Edit(doc, "edtPis", 11, false), QStringLiteral("NIS / PIS / PASEP"));
    // Five pairs stand in a grid of four, so the counter is at 5. The break moves it to 8, and the
    // work card starts a row of its own instead of following the PIS.
    gd.NovaLinha();
    // The lengths 7 and 5 of the card and its series match the zero padding in ValidaRegistro. A
    // shorter maximum would cut the padded text.
    edtNoCtps = gd.Poe(Edit(doc, "edtNoCtps", 7), QStringLiteral("CTPS"));
    edtSerieCtps = gd.Poe(Edit(doc, "edtSerieCtps", 5), QStringLiteral("Série"));
    cmbUfCtps = gd.Poe(Combo(doc, "cmbUfCtps"), QStringLiteral("UF"));
    edtDtEmissaoCtps = gd.Poe(Data(doc, "edtDtEmissaoCtps"), QStringLiteral("Data de Emissão"));
    edtNU_CARTEIRA_HAB = gd.Poe(Edit(doc, "edtNU_CARTEIRA_HAB", 15), QStringLiteral("Carteira de Habilitação"));
    cmbUF_CARTEIRA_HAB = gd.Poe(Combo(doc, "cmbUF_CARTEIRA_HAB"), QStringLiteral("UF"));
    edtDT_EMIS_CARTEIRA_HAB = gd.Poe(Data(doc, "edtDT_EMIS_CARTEIRA_HAB"), QStringLiteral("Data de Emissão"));
    // The licence takes three of the four places, 12 to 14, and the break skips the fourth so that
    // the certificate starts at 16.
    gd.NovaLinha();
    cmbTpCertidao = gd.Poe(Combo(doc, "cmbTpCertidao"), QStringLiteral("Tipo de Certidão"));
    edtNmCartorio = gd.Poe(Edit(doc, "edtNmCartorio", 60), QStringLiteral("Cartório"));
    edtLivro = gd.Poe(Edit(doc, "edtLivro", 8), QStringLiteral("Livro"));
    edtFolhas = gd.Poe(Edit(doc, "edtFolhas", 4), QStringLiteral("Folhas"));
    edtTermo = gd.Poe(Edit(doc, "edtTermo", 8), QStringLiteral("Termo"));
    edtDtEmissCertidaoNasc = gd.Poe(Data(doc, "edtDtEmissCertidaoNasc"), QStringLiteral("Data de Emissão"));
    coluna->addWidget(doc);

    auto *banco = Painel(conteudo, "pnlDadosBancarios", QStringLiteral("Dados Bancários"));
    pnlDadosBancarios = banco;
    TGrade gb(banco, 3);
    cmbBancos = gb.Poe(Combo(banco, "cmbBancos"), QStringLiteral("Banco"));
    edtAgencia = gb.Poe(Edit(banco, "edtAgencia", 5), QStringLiteral("Agência"));
    edtNmAgencia = SoLeitura(banco, "edtNmAgencia");
    // As with the municipalities, the short code keeps a fixed minimum and the branch name takes
    // the rest. The button joined next goes beside that cell.
    gb.Junto(edtAgencia, edtNmAgencia);
    btnPesqAgencia = Botao(banco, "btnPesqAgencia", QStringLiteral("Pesquisar"));
    gb.Junto(edtNmAgencia->parentWidget(), btnPesqAgencia);
    edtContaCorrente = gb.Poe(Edit(banco, "edtContaCorrente", 14), QStringLiteral("Conta Corrente"));
    coluna->addWidget(banco);
    // Takes the spare height at the bottom, so that the panels are not pulled apart on a tall
    // window.
    coluna->addStretch(1);
}
