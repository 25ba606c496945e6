// The lists that tie a team to other teams, establishments and
// municipalities: the family-health teams a support team backs, the
// health-gym establishments it serves and the municipalities a team serves
// besides its own. Each list is edited in memory (Incluir, Alterar in two
// clicks, "Excluir seleção") and reaches the database only with the team.
#include "uFrmCadEquipesListas.h"

#include "uDmConsultas.h"
#include "uDmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

using namespace equipes_listas;

// Joins a code and its description into one cell text: "0012" and "CENTRO" give "0012 - CENTRO".
// The separator is added even when a part is empty, so the result is meant for display only.
QString Par(const QString &codigo, const QString &descricao)
{
    return codigo + QStringLiteral(" - ") + descricao;
}

} // namespace

// ---- Support team to family-health teams ------------------------------------------------

bool TfrmCadEquipes::ValidaVincESF_NASF()
{
    // The checks run in the order the form is filled: municipality, establishment, team. The first
    // failure shows its message, puts the focus on the search button that supplies the missing
    // value and returns false, so one call reports one problem at most.
    auto falha = [this](const QString &texto, QWidget *foco) {
        MensagemPadrao(3, kAtencao + texto);
        foco->setFocus();
        return false;
    };
    if (edtCod_Mun_ESF->text().trimmed().isEmpty())
        return falha(QStringLiteral("Município não informado."), btnPesqMunNASF_InterMun);
    if (edtVOLK_ESF->text().trimmed().isEmpty())
        return falha(QStringLiteral("Estabelecimento não informado."), btnPesqVolk_ESF);
    if (edtCod_Area_ESF->text().trimmed().isEmpty())
        return falha(QStringLiteral("Equipe não informada."), btnPesqEquipe_ESF);
    // A team of the local base changed since its last consistency run
    // cannot be backed; one not in this base (another municipality) can.
    if (dmConsultas
        && !dmConsultas->EquipeConsistida(edtCod_Mun_ESF->text().trimmed(), edtCod_Area_ESF->text().trimmed(),
                                          FSeqEquipeESF))
        return falha(QStringLiteral("A equipe ESF informada não pode ser vinculada a equipe NASF pois não se "
                                    "encontra consistida na base local."),
                     btnPesqEquipe_ESF);
    return true;
}

// Builds a link from the edits and puts it in the list, as a new row or over the one being
// altered. The edits are cleared only once the row was written; after a failed check or a
// duplicate they keep what was typed, ready to be corrected.
void TfrmCadEquipes::GravaVincESF_NASF(bool Alterando)
{
    if (!ValidaVincESF_NASF())
        return;
    TVincESF_NASF r;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.cod_mun_esf = edtCod_Mun_ESF->text().trimmed();
    r.cod_area_esf = edtCod_Area_ESF->text().trimmed();
    // The sequence has no edit of its own: it comes from the team search or from the row loaded
    // for alteration, and together with municipality and area it identifies the backed team.
    r.seq_equipe_esf = FSeqEquipeESF;
    // An altered link keeps the sequence number it was loaded with, held in FSequencialESF since
    // the first click. A new link goes in with none.
    r.sequencial = Alterando ? FSequencialESF : QString();
    r.unidade_id = FUnidadeId;
    r.tp_equipe_esf = edtTp_Equipe_ESF->text();
    r.ds_equipe = edtDS_Tp_Equipe_ESF->text();
    r.volk_esf = edtVOLK_ESF->text().trimmed();
    r.nome_fanta_esf = edtNome_Fanta_ESF->text().trimmed();
    r.ds_area_esf = edtDS_Area_ESF->text().trimmed();
    r.cd_segmento_esf = edtCd_Segmento_ESF->text().trimmed();
    r.ds_segmento_esf = edtDS_Segmento_ESF->text().trimmed();
    r.usuario = Usuario();
    if (!VincESF_NASFNovo(r, Alterando)) {
        MensagemPadrao(3, kDuplicado);
        return;
    }
    if (InsereVincESF_NASF(r, Alterando))
        LimpaVincESF_NASF();
}

bool TfrmCadEquipes::VincESF_NASFNovo(const TVincESF_NASF &Registro, bool Alterando)
{
    // Two links are the same when municipality, area and team sequence all match, so area 0001 in
    // two municipalities gives two valid rows. The marked rows and Alterando go along because an
    // altered row must not be taken for its own duplicate.
    return SemDuplicado(FLinhasVincESF, LinhasMarcadas(vstVincESF_NASF), Alterando, [&](const TVincESF_NASF &l) {
        return l.cod_mun_esf == Registro.cod_mun_esf && l.cod_area_esf == Registro.cod_area_esf
               && l.seq_equipe_esf == Registro.seq_equipe_esf;
    });
}

bool TfrmCadEquipes::InsereVincESF_NASF(const TVincESF_NASF &Registro, bool Alterando)
{
    TVincESF_NASF r = Registro;
    // The key of the team on screen is stamped on the record again, because
    // CarregaVinculosESF_NASF comes here directly with stored records and skips GravaVincESF_NASF.
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.unidade_id = FUnidadeId;
    // The tree shows joined texts while FLinhasVincESF keeps the full record. The order of these
    // cells must match the columns of the tree.
    const int linha = EscreveLinha(vstVincESF_NASF,
                                   {r.cod_mun_esf, Par(r.volk_esf, r.nome_fanta_esf), Par(r.cod_area_esf, r.ds_area_esf),
                                    Par(r.cd_segmento_esf, r.ds_segmento_esf), Par(r.tp_equipe_esf, r.ds_equipe)},
                                   Alterando);
    if (linha < 0)
        return false;
    // Row n of the tree and entry n of FLinhasVincESF describe the same link. The list is changed
    // only after the tree row was written, and at the same position; otherwise Alterar would load
    // the wrong record.
    if (Alterando)
        FLinhasVincESF[linha] = r;
    else
        FLinhasVincESF.append(r);
    return true;
}

void TfrmCadEquipes::LimpaVincESF_NASF()
{
    DesligaAlteracao();
    DefineModoAlteracao(0);
    // The municipality edits are left filled, so several teams of one municipality can be linked
    // in a row without searching for it again.
    for (QLineEdit *e : {edtVOLK_ESF, edtNome_Fanta_ESF, edtCod_Area_ESF, edtDS_Area_ESF, edtCd_Segmento_ESF,
                         edtDS_Segmento_ESF, edtTp_Equipe_ESF, edtDS_Tp_Equipe_ESF})
        e->clear();
}

void TfrmCadEquipes::CarregaVinculosESF_NASF(const TEquipe &Equipe)
{
    // Stored links skip ValidaVincESF_NASF and the duplicate test, so a link already saved is
    // listed even if it would be refused as a new entry.
    for (const TVincESF_NASF &v : Equipe.VinculosESF_NASF)
        InsereVincESF_NASF(v, false);
}

void TfrmCadEquipes::btnIncluiVincESF_NASFClick()
{
    // Drops an alteration waiting for its second click, so that the edits go in as a new row and
    // not over the marked one.
    DesligaAlteracao();
    GravaVincESF_NASF(false);
}

void TfrmCadEquipes::btnAlteraVincESF_NASFClick()
{
    AlteraEmDoisCliques(
        this, vstVincESF_NASF, 1001106,
        [this](int linha) {
            const TVincESF_NASF &r = FLinhasVincESF.at(linha);
            QString nome, uf;
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(r.cod_mun_esf, nome);
                dmConsultas->BuscaUfMunicipio(r.cod_mun_esf, uf);
            }
            edtCod_Mun_ESF->setText(r.cod_mun_esf);
            edtNomeMun_ESF->setText(nome);
            edtUf_ESF->setText(uf);
            edtCod_Area_ESF->setText(r.cod_area_esf);
            edtDS_Area_ESF->setText(r.ds_area_esf);
            edtTp_Equipe_ESF->setText(r.tp_equipe_esf);
            edtDS_Tp_Equipe_ESF->setText(r.ds_equipe);
            edtVOLK_ESF->setText(r.volk_esf);
            edtNome_Fanta_ESF->setText(r.nome_fanta_esf);
            edtCd_Segmento_ESF->setText(r.cd_segmento_esf);
            edtDS_Segmento_ESF->setText(r.ds_segmento_esf);
            // These two values have no edit, so they are kept in fields between the clicks.
            // Without them the altered link would be written with the sequence numbers of whatever
            // was handled before.
            FSeqEquipeESF = r.seq_equipe_esf;
            FSequencialESF = r.sequencial;
        },
        [this] { GravaVincESF_NASF(true); });
}

void TfrmCadEquipes::btnExcluiVincESF_NASFClick()
{
    ExcluiSelecao(vstVincESF_NASF);
}

void TfrmCadEquipes::ConcluiPesquisaVinculo(QPushButton *botao, const QString &codigo, const QString &nome,
                                            const TInfoRl &linha)
{
    // Applies a search result according to the button that opened the search. The info fields have
    // no fixed meaning: info1 is a segment for a team but a street type for an address.
    if (botao == btnPesqVolk_ESF) {
        edtVOLK_ESF->setText(codigo);
        edtNome_Fanta_ESF->setText(nome);
        // The team was chosen within the previous establishment, so a new establishment
        // invalidates it. FSeqEquipeESF is emptied with the edits because it is not visible and
        // would otherwise carry the old team's number into the link.
        for (QLineEdit *e : {edtCod_Area_ESF, edtDS_Area_ESF, edtCd_Segmento_ESF, edtDS_Segmento_ESF,
                             edtTp_Equipe_ESF, edtDS_Tp_Equipe_ESF})
            e->clear();
        FSeqEquipeESF.clear();
    } else if (botao == btnPesqEquipe_ESF) {
        // The team row: area, its description, segment and its description,
        // type description, type code and the team's sequence.
        edtCod_Area_ESF->setText(codigo);
        edtDS_Area_ESF->setText(nome);
        edtCd_Segmento_ESF->setText(linha.info1);
        edtDS_Segmento_ESF->setText(linha.info2);
        edtDS_Tp_Equipe_ESF->setText(linha.info3);
        edtTp_Equipe_ESF->setText(linha.info4);
        FSeqEquipeESF = linha.info5;
    } else if (botao == btnPesqEstab_NASF_Acad_Saude) {
        edtVOLK_NASF_Acad_Saude->setText(codigo);
        edtNome_Fanta_NASF_Acad_Saude->setText(nome);
    } else if (botao == btnPesqUnidadeApoio) {
        // The complementary address of the establishment: code, identification,
        // street type, street, number, district, telephone, activation date.
        QString tipoLogr;
        if (dmConsultas && !linha.info1.isEmpty())
            dmConsultas->BuscaDescricaoTipoLogradouro(linha.info1, tipoLogr);
        edtcod_endcompl->setText(codigo);
        edtIdentificacao_EndComp->setText(nome);
        // Code and description share one edit: code "8" with description "RUA" gives "8-RUA".
        // Without a code the edit stays empty rather than showing a lone hyphen.
        edtTpLogradouro->setText(linha.info1.isEmpty() ? QString() : linha.info1 + u'-' + tipoLogr);
        edtLogradouro_EndComp->setText(linha.info2);
        edtNumero_EndComp->setText(linha.info3);
        edtBairro_EndComp->setText(linha.info4);
        edtNu_Telefone_EndComp->setText(linha.info5);
        edtDtAtivacao_EndComp->setText(linha.info6);
    } else if (botao == btnPesqMunNASF_InterMun) {
        QString uf;
        if (dmConsultas)
            dmConsultas->BuscaUfMunicipio(codigo, uf);
        edtCod_Mun_ESF->setText(codigo);
        edtNomeMun_ESF->setText(nome);
        edtUf_ESF->setText(uf);
    } else if (botao == btnPesqMunAtendido) {
        QString uf;
        if (dmConsultas)
            dmConsultas->BuscaUfMunicipio(codigo, uf);
        edtCodMunAtendido->setText(codigo);
        edtMunAtendido->setText(nome);
        edtUFAtendido->setText(uf);
    }
}

// ---- Municipalities served ----------------------------------------------------------------

bool TfrmCadEquipes::ValidaMunAtendido()
{
    if (!edtCodMunAtendido->text().trimmed().isEmpty())
        return true;
    MensagemPadrao(3, kAtencao + QStringLiteral("Município não informado."));
    btnPesqMunAtendido->setFocus();
    return false;
}

void TfrmCadEquipes::GravaMunAtendido(bool Alterando)
{
    if (!ValidaMunAtendido())
        return;
    // The record is filled without name or state; InsereMunAtendido looks both up from the code
    // when it writes the row.
    TMunAtendido r;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.cod_mun_atendido = edtCodMunAtendido->text().trimmed();
    r.usuario = Usuario();
    if (!MunAtendidoNovo(r, Alterando)) {
        MensagemPadrao(3, kDuplicado);
        return;
    }
    if (InsereMunAtendido(r, Alterando))
        LimpaMunAtendido();
}

bool TfrmCadEquipes::MunAtendidoNovo(const TMunAtendido &Registro, bool Alterando)
{
    // The list belongs to one team, so the code of the served municipality alone decides whether a
    // row is a duplicate.
    return SemDuplicado(FLinhasMunAtendido, LinhasMarcadas(vstMunAtendido), Alterando,
                        [&](const TMunAtendido &l) { return l.cod_mun_atendido == Registro.cod_mun_atendido; });
}

bool TfrmCadEquipes::InsereMunAtendido(const TMunAtendido &Registro, bool Alterando)
{
    TMunAtendido r = Registro;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    QString nome, uf;
    // Name and state are read here because loaded records and typed ones both arrive with the code
    // only. If the query module is missing, the row is still written, with those cells blank.
    if (dmConsultas) {
        dmConsultas->BuscaNomeMunicipio(r.cod_mun_atendido, nome);
        dmConsultas->BuscaUfMunicipio(r.cod_mun_atendido, uf);
    }
    const int linha = EscreveLinha(vstMunAtendido, {r.cod_mun_atendido, nome, uf}, Alterando);
    if (linha < 0)
        return false;
    if (Alterando)
        FLinhasMunAtendido[linha] = r;
    else
        FLinhasMunAtendido.append(r);
    return true;
}

void TfrmCadEquipes::LimpaMunAtendido()
{
    DesligaAlteracao();
    DefineModoAlteracao(0);
    for (QLineEdit *e : {edtCodMunAtendido, edtMunAtendido, edtUFAtendido})
        e->clear();
}

void TfrmCadEquipes::CarregaMunAtendidos(const TEquipe &Equipe)
{
    for (const TMunAtendido &m : Equipe.MunicipiosAtendidos)
        InsereMunAtendido(m, false);
}

void TfrmCadEquipes::btnIncluiMunAtendidoClick()
{
    DesligaAlteracao();
    GravaMunAtendido(false);
}

void TfrmCadEquipes::btnAlteraMunAtendidoClick()
{
    AlteraEmDoisCliques(
        this, vstMunAtendido, 1001107,
        [this](int linha) {
            const QString codigo = FLinhasMunAtendido.at(linha).cod_mun_atendido;
            QString nome, uf;
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(codigo, nome);
                dmConsultas->BuscaUfMunicipio(codigo, uf);
            }
            edtCodMunAtendido->setText(codigo);
            edtMunAtendido->setText(nome);
            edtUFAtendido->setText(uf);
        },
        [this] { GravaMunAtendido(true); });
}

void TfrmCadEquipes::btnExcluiMunAtendidoClick()
{
    ExcluiSelecao(vstMunAtendido);
}

// ---- Support team to health-gym establishments -------------------------------------------

void TfrmCadEquipes::GravaVincNASF_Acad_Saude(bool Alterando)
{
    const QString volk = edtVOLK_NASF_Acad_Saude->text().trimmed();
    if (volk.isEmpty()) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Estabelecimento não informado."));
        btnPesqEstab_NASF_Acad_Saude->setFocus();
        return;
    }
    // The limit applies to inclusions only: with three rows a fourth is refused, while altering
    // one of the three leaves the count unchanged and passes. Rows loaded with the team do not go
    // through this test.
    if (!Alterando && FLinhasAcadSaude.size() >= 3) {
        MensagemPadrao(3, kAtencao + QStringLiteral("Só pode vincular no máximo 3 VOLK."));
        return;
    }
    QString unidade, tipo;
    if (dmConsultas) {
        // The object lives until the end of this block, so both reads happen during its lifetime
        // and should stay inside. The first read turns the code into the unit identifier that the
        // second one needs.
        TConsultaRetida leitura(dmMain);
        dmConsultas->BuscaUnidadeIdSemTransacao(volk, unidade);
        dmConsultas->BuscaTipoUnidade(unidade, tipo);
    }
    const QStringList aceitos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("15"), QStringLiteral("74")};
    // An unlisted type raises a question, not a refusal: answer 1 continues and any other stops.
    // If no type was read, the empty text is not in the list either, so that case also leads to
    // the question.
    if (!aceitos.contains(tipo)
        && MensagemPadrao(4, kAtencao + QStringLiteral(
                                 "Só é permitido estabelecimentos do tipo \"74-POLO ACADEMIA DA SAUDE\" ou "
                                 "\rEstabelecimentos dos tipos : \"01-POSTO DE SAUDE\", \"02-CENTRO DE SAUDE/UNIDADE "
                                 "BASICA\" e \"15-UNIDADE MISTA\" \rque possuem o Serviço de Apoio \"12-ESTRUTURA DE "
                                 "ACADEMIA DA SAUDE\".\rConfirma mesmo assim ? "))
               != 1)
        return;
    TVincNASF_Acad_Saude r;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.volk = volk;
    // This is the unit of the team itself, not the identifier just looked up for the gym
    // establishment, which served only to find its type.
    r.unidade_id = FUnidadeId;
    r.nome_fanta = edtNome_Fanta_NASF_Acad_Saude->text().trimmed();
    r.usuario = Usuario();
    if (!VincNASF_Acad_SaudeNovo(r, Alterando)) {
        MensagemPadrao(3, kDuplicado);
        return;
    }
    if (InsereVincNASF_Acad_Saude(r, Alterando))
        LimpaVincNASF_Acad_Saude();
}

bool TfrmCadEquipes::VincNASF_Acad_SaudeNovo(const TVincNASF_Acad_Saude &Registro, bool Alterando)
{
    return SemDuplicado(FLinhasAcadSaude, LinhasMarcadas(vstVincNASF_Acad_Saude), Alterando,
                        [&](const TVincNASF_Acad_Saude &l) { return l.volk == Registro.volk; });
}

bool TfrmCadEquipes::InsereVincNASF_Acad_Saude(const TVincNASF_Acad_Saude &Registro, bool Alterando)
{
    TVincNASF_Acad_Saude r = Registro;
    r.cod_mun = FCodMun;
    r.cod_area = FCodArea;
    r.seq_equipe = FSeqEquipe;
    r.unidade_id = FUnidadeId;
    const int linha = EscreveLinha(vstVincNASF_Acad_Saude, {r.volk, r.nome_fanta}, Alterando);
    if (linha < 0)
        return false;
    if (Alterando)
        FLinhasAcadSaude[linha] = r;
    else
        FLinhasAcadSaude.append(r);
    return true;
}

void TfrmCadEquipes::LimpaVincNASF_Acad_Saude()
{
    DesligaAlteracao();
    DefineModoAlteracao(0);
    edtVOLK_NASF_Acad_Saude->clear();
    edtNome_Fanta_NASF_Acad_Saude->clear();
}

void TfrmCadEquipes::CarregaVinculosNASF_Acad_Saude(const TEquipe &Equipe)
{
    for (const TVincNASF_Acad_Saude &v : Equipe.VinculosNASF_Acad_Saude) {
        // A copy is needed because the team's own record is const and the name found is added to
        // it here.
        TVincNASF_Acad_Saude r = v;
        // The trade name is not stored with the link.
        if (r.nome_fanta.isEmpty() && dmConsultas)
            dmConsultas->BuscaNomeEstabelecimento(r.volk, QString(), r.nome_fanta);
        InsereVincNASF_Acad_Saude(r, false);
    }
}

void TfrmCadEquipes::btnIncluiNASF_Acad_SaudeClick()
{
    DesligaAlteracao();
    GravaVincNASF_Acad_Saude(false);
}

void TfrmCadEquipes::btnAlteraNASF_Acad_SaudeClick()
{
    AlteraEmDoisCliques(
        this, vstVincNASF_Acad_Saude, 1001108,
        [this](int linha) {
            edtVOLK_NASF_Acad_Saude->setText(FLinhasAcadSaude.at(linha).volk);
            edtNome_Fanta_NASF_Acad_Saude->setText(FLinhasAcadSaude.at(linha).nome_fanta);
        },
        [this] { GravaVincNASF_Acad_Saude(true); });
}

void TfrmCadEquipes::btnExcluiNASF_Acad_SaudeClick()
{
    ExcluiSelecao(vstVincNASF_Acad_Saude);
}

// ---- Small handlers of the members page --------------------------------------------------

void TfrmCadEquipes::edtCod_Area_OutraEquipeExit()
{
    // Pads the area code to four digits, so 12 becomes "0012". A longer number is kept whole, and
    // text that is not a number, including an empty one, is left as typed.
    bool ok = false;
    const int area = edtCod_Area_OutraEquipe->text().trimmed().toInt(&ok);
    if (ok)
        edtCod_Area_OutraEquipe->setText(QStringLiteral("%1").arg(area, 4, 10, QLatin1Char('0')));
}

void TfrmCadEquipes::edtCo_Mun_AtuacaoExit()
{
    // This check only warns: the code stays in the edit and the focus is not pulled back. An empty
    // code counts as not filled in and gives no message.
    const QString codigo = edtCo_Mun_Atuacao->text().trimmed();
    if (codigo.isEmpty() || !dmConsultas)
        return;
    QString nome;
    dmConsultas->BuscaNomeMunicipio(codigo, nome);
    if (nome.isEmpty())
        MensagemPadrao(3, kAtencao + QStringLiteral("Município de atuação inválido"));
}
