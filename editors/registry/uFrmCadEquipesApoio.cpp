// The riverside support of a team: the support units (complementary
// addresses of the team's own establishment) and the support boats, two
// lists edited in memory and written with the team.
#include "uFrmCadEquipesListas.h"

#include "uDmConsultas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace equipes_listas;

// ---- Support units ------------------------------------------------------------------------

void TfrmCadEquipes::GravaUnidadeApoio(bool Alterando)
{
    // Nothing is stored on this path or on a refused duplicate, and the edits keep their text, so
    // the user can correct the choice and try again.
    if (edtIdentificacao_EndComp->text().isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Primeiro você deve selecionar a Unidade de Apoio."));
        btnPesqUnidadeApoio->setFocus();
        return;
    }
    TUnidadeApoio r;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.unidade_id = FUnidadeId;
    r.cod_endcompl = edtcod_endcompl->text();
    r.identificacao = edtIdentificacao_EndComp->text();
    r.cd_tp_logr = edtTpLogradouro->text();
    r.logradouro = edtLogradouro_EndComp->text();
    r.numero = edtNumero_EndComp->text();
    r.bairro = edtBairro_EndComp->text();
    r.telefone = edtNu_Telefone_EndComp->text();
    r.dt_ativacao = edtDtAtivacao_EndComp->text();
    r.usuario = Usuario();
    if (!UnidadeApoioNova(r, Alterando)) {
        MensagemPadrao(3, kDuplicado);
        return;
    }
    // The edits are emptied only once the row is in the grid and the list.
    if (InsereUnidadeApoio(r, Alterando))
        LimpaUnidadeApoio();
}

// Two units are the same when their cod_endcompl matches; the other fields are not compared. When
// altering, checked rows are skipped: with codes 10 and 20 and the first row checked, 10 passes
// and 20 is refused.
bool TfrmCadEquipes::UnidadeApoioNova(const TUnidadeApoio &Registro, bool Alterando)
{
    const QList<int> marcadas = LinhasMarcadas(vstUnidadeApoio);
    for (int i = 0; i < FLinhasUnidadeApoio.size(); ++i)
        if (!(Alterando && marcadas.contains(i)) && FLinhasUnidadeApoio.at(i).cod_endcompl == Registro.cod_endcompl)
            return false;
    return true;
}

// Keeps the grid and FLinhasUnidadeApoio in step: index i must mean the same unit in both. The
// team key is taken from the form again, so rows coming from CarregaUnidadesApoio get it too, and
// those fields must be set before loading. The user name stays as the caller gave it.
bool TfrmCadEquipes::InsereUnidadeApoio(const TUnidadeApoio &Registro, bool Alterando)
{
    TUnidadeApoio r = Registro;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.unidade_id = FUnidadeId;
    // cod_endcompl has no grid column, so the list is the only place that holds it.
    const int linha = EscreveLinha(
        vstUnidadeApoio, {r.identificacao, r.cd_tp_logr, r.logradouro, r.numero, r.bairro, r.telefone, r.dt_ativacao},
        Alterando);
    // -1 comes back only when altering with no row checked. Leaving here keeps the list from being
    // indexed with -1.
    if (linha < 0)
        return false;
    if (Alterando)
        FLinhasUnidadeApoio[linha] = r;
    else
        FLinhasUnidadeApoio.append(r);
    return true;
}

void TfrmCadEquipes::LimpaUnidadeApoio()
{
    DesligaAlteracao();
    DefineModoAlteracao(0);
    for (QLineEdit *e : {edtcod_endcompl, edtIdentificacao_EndComp, edtTpLogradouro, edtLogradouro_EndComp,
                         edtNumero_EndComp, edtBairro_EndComp, edtNu_Telefone_EndComp, edtDtAtivacao_EndComp})
        e->clear();
}

// Appends without emptying the list or checking for duplicates, so a second call on a filled grid
// would double the rows.
void TfrmCadEquipes::CarregaUnidadesApoio(const TEquipe &Equipe)
{
    for (const TUnidadeApoio &u : Equipe.UnidadesApoio)
        InsereUnidadeApoio(u, false);
}

// Passing false makes the checked rows count in the duplicate check and puts the unit in a new
// last row.
void TfrmCadEquipes::btnIncluiUnidadeApoioClick()
{
    DesligaAlteracao();
    GravaUnidadeApoio(false);
}

void TfrmCadEquipes::btnExcluiUnidadeApoioClick()
{
    ExcluiSelecao(vstUnidadeApoio);
}

// ---- Support boats ------------------------------------------------------------------------

void TfrmCadEquipes::GravaEmbarcacaoApoio(bool Alterando)
{
    // Gives void, so a check can show its message, set the focus and leave the method in one
    // return statement.
    auto falha = [this](const QString &texto, QWidget *foco) {
        MensagemPadrao(3, kAtencao + texto);
        foco->setFocus();
    };
    const QString numero = edtnu_embarcacao->text();
    if (numero.trimmed().isEmpty())
        return falha(QStringLiteral("Você deve informar o número da Embarcação de Apoio."), edtnu_embarcacao);
    bool ok = false;
    // Only the success flag matters; the value is dropped. "12" passes, while "12A" or a number
    // beyond the int range, such as 3000000000, is refused.
    numero.trimmed().toInt(&ok);
    if (!ok)
        return falha(QStringLiteral("Número da Embarcação de Apoio inválido."), edtnu_embarcacao);
    if (edtno_embarcacao->text().trimmed().isEmpty())
        return falha(QStringLiteral("Você deve informar o nome da Embarcação de Apoio."), edtno_embarcacao);
    if (edtds_comun_atendida->text().trimmed().isEmpty())
        return falha(QStringLiteral("A comunidade atendida deve ser informada."), edtds_comun_atendida);
    // The boat as typed: a number keeps its blanks.
    TEmbarcacaoApoio r;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.nu_embarcacao = numero;
    r.no_embarcacao = edtno_embarcacao->text();
    r.ds_comun_atendida = edtds_comun_atendida->text();
    r.usuario = Usuario();
    if (!EmbarcacaoApoioNova(r, Alterando)) {
        MensagemPadrao(3, kDuplicado);
        return;
    }
    if (InsereEmbarcacaoApoio(r, Alterando))
        FinalizaEdicaoEmbarcacaoApoio();
}

// Compares nu_embarcacao as exact text, so "7" and "07" are different boats.
bool TfrmCadEquipes::EmbarcacaoApoioNova(const TEmbarcacaoApoio &Registro, bool Alterando)
{
    const QList<int> marcadas = LinhasMarcadas(vstEmbarcacaoApoio);
    for (int i = 0; i < FLinhasEmbarcacao.size(); ++i)
        if (!(Alterando && marcadas.contains(i)) && FLinhasEmbarcacao.at(i).nu_embarcacao == Registro.nu_embarcacao)
            return false;
    return true;
}

bool TfrmCadEquipes::InsereEmbarcacaoApoio(const TEmbarcacaoApoio &Registro, bool Alterando)
{
    TEmbarcacaoApoio r = Registro;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    const int linha =
        EscreveLinha(vstEmbarcacaoApoio, {r.nu_embarcacao, r.no_embarcacao, r.ds_comun_atendida}, Alterando);
    if (linha < 0)
        return false;
    // linha is the grid index. With three boats, a new one gets row 3 and the append puts it at
    // index 3 as well.
    if (Alterando)
        FLinhasEmbarcacao[linha] = r;
    else
        FLinhasEmbarcacao.append(r);
    return true;
}

void TfrmCadEquipes::FinalizaEdicaoEmbarcacaoApoio()
{
    // The three edits keep their text.
    DesligaAlteracao();
    // Mode 0 makes the next click on Alterar a first click again, which loads a checked row
    // instead of asking for confirmation.
    DefineModoAlteracao(0);
}

void TfrmCadEquipes::CarregaEmbarcacoesApoio(const TEquipe &Equipe)
{
    for (const TEmbarcacaoApoio &b : Equipe.EmbarcacoesApoio)
        InsereEmbarcacaoApoio(b, false);
}

void TfrmCadEquipes::btnIncluiEmbarcacaoApoioClick()
{
    DesligaAlteracao();
    GravaEmbarcacaoApoio(false);
}

// The first click copies the checked boat to the edits and sets the mode; the next one asks for
// confirmation and writes. The row must stay checked in between, because EscreveLinha finds its
// target by the check mark. Answering no leaves the mode pending.
void TfrmCadEquipes::btnAlteraEmbarcacaoApoioClick()
{
    AlteraEmDoisCliques(
        this, vstEmbarcacaoApoio, 1001118,
        [this](int linha) {
            // Reads the boat by its grid row, which relies on the list having the same order as
            // the grid.
            const TEmbarcacaoApoio &b = FLinhasEmbarcacao.at(linha);
            edtnu_embarcacao->setText(b.nu_embarcacao);
            edtno_embarcacao->setText(b.no_embarcacao);
            edtds_comun_atendida->setText(b.ds_comun_atendida);
        },
        [this] { GravaEmbarcacaoApoio(true); });
}

void TfrmCadEquipes::btnExcluiEmbarcacaoApoioClick()
{
    ExcluiSelecao(vstEmbarcacaoApoio);
}
