// The riverside support of a team: the support units (complementary
// addresses of the team's own establishment) and the support boats, two
// lists edited in memory and written with the team.
#include "uFrmCadEquipes.h"

#include "uDmConsultas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kDuplicado = QStringLiteral("ATENÇÃO : \rDados já cadastrados");

// A new row at the end, or the first checked row (then unchecked) when
// altering; the row index, -1 when none could take it.
int EscreveLinha(QTreeWidget *grade, const QStringList &textos, bool Alterando)
{
    QTreeWidgetItem *item = nullptr;
    int linha = -1;
    if (Alterando) {
        for (int i = 0; i < grade->topLevelItemCount() && !item; ++i)
            if (grade->topLevelItem(i)->checkState(0) == Qt::Checked) {
                item = grade->topLevelItem(i);
                linha = i;
            }
        if (!item)
            return -1;
    } else {
        item = new QTreeWidgetItem(grade);
        linha = grade->topLevelItemCount() - 1;
    }
    for (int c = 0; c < textos.size(); ++c)
        item->setText(c, textos[c]);
    item->setCheckState(0, Qt::Unchecked);
    return linha;
}

} // namespace

// ---- Support units ------------------------------------------------------------------------

void TfrmCadEquipes::GravaUnidadeApoio(bool Alterando)
{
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
    if (InsereUnidadeApoio(r, Alterando))
        LimpaUnidadeApoio();
}

bool TfrmCadEquipes::UnidadeApoioNova(const TUnidadeApoio &Registro, bool Alterando)
{
    const QList<int> marcadas = LinhasMarcadas(vstUnidadeApoio);
    for (int i = 0; i < FLinhasUnidadeApoio.size(); ++i)
        if (!(Alterando && marcadas.contains(i)) && FLinhasUnidadeApoio.at(i).cod_endcompl == Registro.cod_endcompl)
            return false;
    return true;
}

bool TfrmCadEquipes::InsereUnidadeApoio(const TUnidadeApoio &Registro, bool Alterando)
{
    TUnidadeApoio r = Registro;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.unidade_id = FUnidadeId;
    const int linha = EscreveLinha(
        vstUnidadeApoio, {r.identificacao, r.cd_tp_logr, r.logradouro, r.numero, r.bairro, r.telefone, r.dt_ativacao},
        Alterando);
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

void TfrmCadEquipes::CarregaUnidadesApoio(const TEquipe &Equipe)
{
    for (const TUnidadeApoio &u : Equipe.UnidadesApoio)
        InsereUnidadeApoio(u, false);
}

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
    auto falha = [this](const QString &texto, QWidget *foco) {
        MensagemPadrao(3, kAtencao + texto);
        foco->setFocus();
    };
    const QString numero = edtnu_embarcacao->text();
    if (numero.trimmed().isEmpty())
        return falha(QStringLiteral("Você deve informar o número da Embarcação de Apoio."), edtnu_embarcacao);
    bool ok = false;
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

void TfrmCadEquipes::btnAlteraEmbarcacaoApoioClick()
{
    if (ModoAlteracao() == 0) {
        const QList<int> marcadas = LinhasMarcadas(vstEmbarcacaoApoio);
        if (marcadas.size() > 1) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione apenas o registro que deseja alterar"));
            return;
        }
        if (marcadas.isEmpty()) {
            MensagemPadrao(3, kAtencao + QStringLiteral("Selecione o registro que deseja alterar"));
            return;
        }
        const TEmbarcacaoApoio &b = FLinhasEmbarcacao.at(marcadas.first());
        edtnu_embarcacao->setText(b.nu_embarcacao);
        edtno_embarcacao->setText(b.no_embarcacao);
        edtds_comun_atendida->setText(b.ds_comun_atendida);
        DefineModoAlteracao(1001118);
        return;
    }
    if (MensagemPadrao(4, QStringLiteral("Confirma alteração")) == 1)
        GravaEmbarcacaoApoio(true);
}

void TfrmCadEquipes::btnExcluiEmbarcacaoApoioClick()
{
    ExcluiSelecao(vstEmbarcacaoApoio);
}
