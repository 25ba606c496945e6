// The item lists of the establishment editor: the record type of each
// list's tree, the alter mode that locks the other lists while one item is
// being changed, the clearing of the entry areas and the one lookup
// dispatcher behind every "Pesquisar" button of the editor.
#include "uModBasicoListas.h"

#include "uArvoreItens.h"
#include "uComponentes.h"
#include "uDlgPadrao.h"
#include "uDlgSelVar.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uFormularios.h"
#include "uFuncoes.h"
#include "uModBasico.h"
#include "uQueryModel.h"
#include "uTipos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// The trees left out of the alter mode's switching.
bool ArvoreForaDoModo(const QString &nome)
{
    // Both names are compared in full, so a tree renamed in the form would fall back into the
    // switching. The two trees named here keep whatever enabled state other code gave them, also
    // while an item is being altered.
    return nome == QLatin1String("vstEnderecoCompXServico") || nome == QLatin1String("vstGerente_Adm_Contratos");
}

// The Incluir and Excluir seleção buttons left out of the switching: the
// regional units of the psychosocial and of the residential module.
bool BotaoForaDoModo(const QString &nome)
{
    // The test is on the end of the name, so one line covers the btnInclui and the btnExclui
    // button of a module. The third regional list, whose names end in UnidRegional_Unid_Acol, does
    // not match and is switched like the other lists.
    return nome.endsWith(QLatin1String("UnidRegional_Aten_Psico")) ||
           nome.endsWith(QLatin1String("UnidRegional_RegimeResid"));
}

// Entry controls of the item lists (all but the residence module), emptied
// by LimpaCamposItens.
const char *const kCamposItens[] = {
    // Opening hours
    "cmbDia_Semana", "edtHr_Inicio_Atendimento", "edtHr_Fim_Atendimento",
    // Complementary addresses, partner organisations
    "edtIdentificacao_EndComp", "edtCodMun_EndComp", "edtNm_mun_EndComp", "edtUF_EndComp", "edtCep_EndComp",
    "cmbTpLogradouro", "edtLogradouro_EndComp", "edtNumero_EndComp", "edtComplemento_EndComp", "edtBairro_EndComp",
    "edtDDDTel_EndComp", "edtNu_Telefone_EndComp", "edtDDDFax_EndComp", "edtNu_Fax_EndComp", "edtemail_EndComp",
    "edtDtAtivacao_EndComp", "edtDtDesativacao_EndComp",
    // Levels of care, services provided
    "rdgTpNivelAtencao", "cmbAtividadeNivelAtencao", "rdgGestaoNivelAtencao", "cmbAtendPrest", "cmbConvenios",
    "edtCNPJ_OrgParc", "edtCod_Mun_OrgParc", "edtNome_Mun_OrgParc", "edtUF_OrgParc",
    "edtCep_OrgParc", "cmbCd_Tp_Logr_OrgParc",
    // Committees, evaluations
    "cmbComissoesOutros", "cmbCo_Avaliacao",
    // Goals, contractual rules, accreditations, incentives, adhesions
    "edtGestaoMetas", "EdtCmptInicialGestaoMetas", "EdtCmptFinalGestaoMetas", "edtPortariaGestaoMetas",
    "EdtRegraContratual",
    "EdtCmptInicial", "EdtPortaria", "EdtHabilitacao", "EdtCmptInicialHab", "EdtPortariaHab", "edtQtLeitosHab",
    "EdtCmptFinal", "EdtCmptFinalHab",
    "edtIncentivos", "edtCmptIniIncentivos", "edtCmptFinIncentivos", "edtPortariaIncentivos", "edtAdesao",
    "edtCmptIniAdesao",
    "edtPortariaAdesao",
    // Installations, support and specialised services
    "cmbSubTpInstFis", "cmbInstFisica", "edtQtdInstFis", "edtLeitosInstFis", "cmbSrvApoio", "edtDsSrvEsp",
    "edtClassSrvEsp", "edtVolkPrest", "edtDsPrestSrvEsp", "chkGrpTpProprioTerc", "cmbEnderecoComp",
    "chkbCaractSrvApoio", "chkGrpAmbulatorial", "chkGrpHospitalar",
    // Equipment, waste, cooperatives, beds
    "cmbTpEquip", "edtDsEquipamento", "edtQtEquipExist", "edtQtEquipUso", "cmbRejeitos", "edtDsCooperativa",
    "edtCboCoop", "cmbTpLeitos", "edtDsLeito", "edtQtLeitosExist", "edtQtLeitosWux", "rdgEquipWux",
    // Referenced services
    "edtDsSrvRefHemo", "edtCnpjSrvRefHemo", "edtCdMunSrvRefHemo", "edtNmMunSrvRefHemo", "edtUfSrvRefHemo",
    "edtDsSrvRefQuimio", "edtCnpjSrvRefQuimio", "edtCdMunSrvRefQuimio", "edtNmMunSrvRefQuimio",
    "edtUfSrvRefQuimio", "edtDsSrvRefDialise", "edtCnpjSrvRefDialise", "edtCdMunSrvRefDialise",
    "edtNmMunSrvRefDialise", "edtUfSrvRefDialise", "edtNmRazaoSrvRefHemo", "edtNmRazaoSrvRefQuimio",
    "edtNmRazaoSrvRefDialise",
    // Decentralised bases, mobile units
    "EdtCod_Mun_CentralReg", "edtNome_Mun_CentralReg", "edtUf_CentralReg", "edtCep_CentralReg",
    "cmbCd_Tp_Logr_CentralReg", "edtBaseSamu", "edtNoMunBaseSamu", "edtNu_Embarca_Marinha",
    // Entries of the contracts, adhesions, partners, telehealth points, bases and vehicles
    "rdgTipo_Contrato", "rdgGestao_Contrato", "edtNm_Referencia", "edtNu_Doc_Portaria", "edtVigencia_Inicial",
    "edtVigencia_Final", "edtCmptFinAdesao", "edtVOLK_PontoTelessaude", "edtNomeFanta_PontoTelessaude",
    "edtCodMun_PontoTelessaude", "edtNomeMun_PontoTelessaude", "edtUF_PontoTelessaude", "edtNome_OrgParc",
    "edtVOLK_OrgParc", "edtLogradouro_OrgParc", "edtNumero_OrgParc", "edtComplemento_OrgParc",
    "edtBairro_OrgParc", "edtDDDTel_OrgParc", "edtTelefone_OrgParc", "edtDDDFax_OrgParc", "edtFax_OrgParc",
    "edtEmail_OrgParc", "edtNo_URL_OrgParc", "EdtNome_CentralReg", "EdtLogradouro_CentralReg",
    "EdtNumero_CentralReg", "EdtComplemento_CentralReg", "EdtBairro_CentralReg", "edtDDDTel_CentralReg",
    "edtTelefone_CentralReg", "edtDDDFax_CentralReg", "edtFax_CentralReg", "edtEmail_CentralReg",
    "edtNo_Url_CentralReg", "EdtAtivacao_CentralReg", "EdtDesativacao_CentralReg", "edtPlacaSamu",
    "edtChassiSamu", "edtCo_Prefixo_Aeronave", "EdtAtivacao_Samu", "EdtDesativacao_Samu",
    "cmbCd_Desativacao_Samu",
    // Shelter units and the regional units of the modules
    "edtNo_acolhimento_Unid_Acol", "edtCo_municipio_Unid_Acol", "edtNo_municipio_Unid_Acol",
    "edtUF_municipio_Unid_Acol", "edtCo_cep_Unid_Acol", "edtNu_CNPJ_Ong_Unid_Acol", "edtNome_Ong_Unid_Acol",
    "edtNu_vagas_Unid_Acol", "edtDt_ativacao_Unid_Acol", "edtCPF_prof_Unid_Acol", "edtNo_prof_Unid_Acol",
    "edtCNS_prof_Unid_Acol", "edtNo_email_prof_Unid_Acol", "edtTelefone_prof_Unid_Acol", "edtCBO_prof_Unid_Acol",
    "edtCHS_prof_Unid_Acol", "edtCo_volk_referencia_Unid_Acol", "edtNo_fanta_referencia_Unid_Acol",
    "rdgTp_acolhimento_Unid_Acol", "edtCodMun_UnidRegional_Unid_Acol", "edtNmMun_UnidRegional_Unid_Acol",
    "edtUF_UnidRegional_Unid_Acol", "edtCodMun_UnidRegional_Aten_Psico", "edtNmMun_UnidRegional_Aten_Psico",
    "edtUF_UnidRegional_Aten_Psico", "edtCodMun_UnidRegional_RegimeResid", "edtNmMun_UnidRegional_RegimeResid",
    "edtUF_UnidRegional_RegimeResid", "edtNu_acolhimento_Unid_Acol", "edtNo_logradouro_Unid_Acol",
    "edtNu_logradouro_Unid_Acol", "edtDs_complemento_Unid_Acol", "edtNo_bairro_Unid_Acol", "edtCo_ddd_Unid_Acol",
    "edtNu_telefone_Unid_Acol", "edtDt_desativacao_Unid_Acol", "rdgTp_estrutura_Unid_Acol",
    "rdgSt_parceria_ong_Unid_Acol", "rdgSt_Unidade_Regional_Unid_Acol",
    // The evaluation's classification and date
    "cmbCo_Classificacao", "edtDt_Avaliacao",
};

// Entry controls of the therapeutic residences and their professionals.
const char *const kCamposResidencia[] = {
    "edtNu_Residencia", "edtNmRefResTer", "edtLogradouroResTer", "edtNoLogradouroResTer", "edtComplementoResTer",
    "edtBairroResTer", "edtCdMunResTer", "edtNomeMunResTer", "edtUfResTerap", "edtCepResTer", "edtDDDTel",
    "edtTelefoneResTer", "edtCapResMasc", "edtCapResFem", "edtDtAtivResTerap", "edtDtDesatResTerap",
    "edtCpfProfResTer", "edtNmProfResTer", "edtCnsProfResTer", "edtemailProfResTer", "edtTelefoneProfResTer",
    "edtCboProfResTer", "edtCHSProfResTer", "edtNu_CNPJ_Ong_ResTer", "edtNome_Ong_ResTer", "rdgSt_Parceria_Ong",
    "edtCpfProfResTerap", "edtNmProfResTerap", "edtCnsProfResTerap", "edtCboProfResTerap", "edtTotalCapac",
};

// Empties an entry control by its kind: texts, combo choice, checks, radio
// choice. A mask keeps its literals as an empty masked edit shows them.
void EsvaziaControle(QWidget *w)
{
    // A null control is accepted because the callers pass the result of findChild straight in: a
    // name in the tables that has no control on the form is skipped and the rest are still
    // emptied.
    if (!w)
        return;
    // The first matching kind wins, and a control of none of these four kinds is left untouched
    // without notice. A new kind of entry control therefore needs its own branch here before its
    // name in the tables has an effect.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->clear();
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(-1);
    else if (auto *g = qobject_cast<TCheckGroup *>(w))
        for (int i = 0; i < g->Itens().size(); ++i)
            g->DefineChecked(i, false);
    else if (auto *r = qobject_cast<TRadioGroup *>(w))
        r->DefineItemIndex(-1);
}

// How the installation, service and item lists show their flags: the
// characteristic of a service, a "1" as "Sim", the origin of an item.
QString TextoCaracteristica(const QString &codigo)
{
    // The inverse of itens::Caracteristica, which turns the two boxes into the code: both boxes
    // checked are stored as "3" and come out here as "Próprio e Terceirizado". The codes of the
    // two places have to change together.
    if (codigo == QLatin1String("1"))
        return QStringLiteral("Próprio");
    if (codigo == QLatin1String("2"))
        return QStringLiteral("Terceirizado");
    if (codigo == QLatin1String("3"))
        return QStringLiteral("Próprio e Terceirizado");
    // An empty or unknown code leaves the cell blank, so a service with neither box checked shows
    // no characteristic.
    return QString();
}

// Only "1" counts as yes. The "2" that itens::Marca stores for an unchecked box gives "Não", and
// so do an empty value and any other text, so a flag that was never filled looks the same as a
// refused one.
QString TextoSimNao(const QString &valor)
{
    return valor == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Only "1" is federal; an empty or unknown origin is shown as "Local". The lookups follow the same
// split, with filter "1" for the buttons ending in Federal and "2" for their counterparts.
QString TextoTipoItem(const QString &tipo)
{
    return tipo == QLatin1String("1") ? QStringLiteral("Federal") : QStringLiteral("Local");
}

// Hours as whole numbers added up; empty when one is not a whole number.
QString SomaHoras(const QStringList &horas)
{
    // Used for the weekly hours of a coordinator, which arrive as three texts. "20", " 10" and
    // "10" give "40", as blanks around a number are dropped; an empty list would give "0".
    int total = 0;
    for (const QString &h : horas) {
        bool ok = false;
        const int n = h.trimmed().toInt(&ok);
        // One unreadable part voids the whole sum: "20", "" and "10" give an empty text and not
        // "30", so the form never shows a partial total as if it were complete. An empty part
        // counts as unreadable too, since toInt fails on it.
        if (!ok)
            return QString();
        total += n;
    }
    return QString::number(total);
}

// The name and state of a municipality for the regional-unit columns.
QString NomeMunicipio(const QString &codigo)
{
    // The name starts empty and is returned as it is when there is no consultation module or the
    // code is blank, so the cell stays blank. Nothing is kept between calls: each call with a code
    // runs a lookup of its own, which matters when columns are added that use it.
    QString nome;
    if (dmConsultas && !codigo.trimmed().isEmpty())
        dmConsultas->BuscaNomeMunicipio(codigo, nome);
    return nome;
}

QString UfMunicipio(const QString &codigo)
{
    // The counterpart of NomeMunicipio for the state, with the same blank result for a blank code
    // or a missing module. A row that shows both name and state costs two separate lookups.
    QString uf;
    if (dmConsultas && !codigo.trimmed().isEmpty())
        dmConsultas->BuscaUfMunicipio(codigo, uf);
    return uf;
}

} // namespace

// Gives the editor's warnings one common heading, with a carriage return between the heading and
// the text. Callers pass only the sentence itself; PesquisaPorTag uses it for a refused lookup and
// for an empty list of responsible persons.
void TfrmModBasico::Atencao(const QString &texto)
{
    MensagemPadrao(3, QStringLiteral("ATENÇÃO : ") + QChar(u'\r') + texto);
}

// The title is read from the group box at the moment of the call, so messages use the wording the
// screen shows at that time. A missing box or a title of blanks falls back to "Gerente /
// Administrador". PesquisaPorTag also looks at the first letter of this text to choose its advice,
// so a change of wording here can change that message.
QString TfrmModBasico::TituloResponsavel() const
{
    const QString titulo = suiGpbDiretorClinico ? suiGpbDiretorClinico->title().trimmed() : QString();
    return titulo.isEmpty() ? QStringLiteral("Gerente / Administrador") : titulo;
}

// Binds each tree, found by its object name, to a record type and to one function per column that
// makes the cell's text from a record. The functions stand in the order of the columns, so
// inserting or moving one shifts the texts after it against the headings. The tree names are also
// what DefineModoAlteracao goes by.
void TfrmModBasico::PreparaListas()
{
    // Columns shown as stored; a column whose text comes from a code list
    // or a rule of its own list is filled by that list's code.
    auto umDois = [](const QString &valor, const char *um, const char *dois) {
        // Turns a two-way code into one of two words and leaves the cell blank for anything else,
        // unlike TextoSimNao, which gives every other value the second word. The words go through
        // fromUtf8, so accented text may be passed.
        return valor == QLatin1String("1")   ? QString::fromUtf8(um)
               : valor == QLatin1String("2") ? QString::fromUtf8(dois)
                                             : QString();
    };
    // The helper is captured by value because the column functions are used after PreparaListas
    // has ended; a reference to this local lambda would then point to nothing.
    DefineTipoArvore<TGestao>(findChild<QTreeView *>(QStringLiteral("vstNivelAtencao")),
                              {[umDois](const TGestao &r) { return umDois(r.tp_prog, "Ambulatorial", "Hospitalar"); },
                               [](const TGestao &r) { return r.descricao; },
                               [umDois](const TGestao &r) { return umDois(r.ind_EstMun, "Estadual", "Municipal"); }});
    DefineTipoArvore<TAtendimentoPrestado>(findChild<QTreeView *>(QStringLiteral("vstAtendPrest")),
                                           {[](const TAtendimentoPrestado &r) { return r.dsAtPrest; },
                                            [](const TAtendimentoPrestado &r) { return r.dsConvenio; }});
    // The counts are shown as the texts the record holds, with no conversion, so what was stored,
    // blanks or leading zeros included, is what the list displays.
    DefineTipoArvore<TInstFisAssist>(findChild<QTreeView *>(QStringLiteral("vstInstFisicas")),
                                     {[](const TInstFisAssist &r) { return r.TipoInstalacao; },
                                      [](const TInstFisAssist &r) { return r.DescricaoInstalacao; },
                                      [](const TInstFisAssist &r) { return r.DescricaoSubTipo; },
                                      [](const TInstFisAssist &r) { return r.qtde_inst; },
                                      [](const TInstFisAssist &r) { return r.num_leitos; }});
    // The record keeps the code of the characteristic, and the words are made only for display.
    // Code that compares or saves must go on using cod_caract and not the text of the cell.
    DefineTipoArvore<TSrvApoio>(findChild<QTreeView *>(QStringLiteral("vstSrvApoio")),
                                {[](const TSrvApoio &r) { return r.DescricaoServico; },
                                 [](const TSrvApoio &r) { return TextoCaracteristica(r.cod_caract); }});
    // The four flags come as outpatient then hospital, and within each pair the WUX flag stands
    // before the plain one. All four print the same "Sim" or "Não", so a swapped pair would not be
    // noticed by looking at the cells alone.
    DefineTipoArvore<TSrvEspecializado>(findChild<QTreeView *>(QStringLiteral("vstSrvEsp")),
        {[](const TSrvEspecializado &r) { return r.DescricaoServico; },
         [](const TSrvEspecializado &r) { return r.DescricaoClassificacao; },
         [](const TSrvEspecializado &r) { return r.cnpjcpf; },
         [](const TSrvEspecializado &r) { return TextoCaracteristica(r.cod_caract); },
         [](const TSrvEspecializado &r) { return TextoSimNao(r.d_ambwux); },
         [](const TSrvEspecializado &r) { return TextoSimNao(r.d_amb); },
         [](const TSrvEspecializado &r) { return TextoSimNao(r.d_hospwux); },
         [](const TSrvEspecializado &r) { return TextoSimNao(r.d_hosp); },
         [](const TSrvEspecializado &r) { return r.IdentificacaoEndCompl; }});
    DefineTipoArvore<TComissao>(findChild<QTreeView *>(QStringLiteral("vstComissoes")),
                                {[](const TComissao &r) { return r.DescricaoComissao; }});
    // Existing quantity comes before quantity in use, and the WUX mark is the only column here
    // made from a flag: "1" gives "Sim", everything else "Não".
    DefineTipoArvore<TEquipamento>(findChild<QTreeView *>(QStringLiteral("vstEquipamentos")),
                                   {[](const TEquipamento &r) { return r.DescricaoEquipamento; },
                                    [](const TEquipamento &r) { return r.DescricaoTipoEquipamento; },
                                    [](const TEquipamento &r) { return r.qtde_exist; },
                                    [](const TEquipamento &r) { return r.qtde_uso; },
                                    [](const TEquipamento &r) { return TextoSimNao(r.ind_wux); }});
    DefineTipoArvore<TRejeito>(findChild<QTreeView *>(QStringLiteral("vstRejeitos")),
                               {[](const TRejeito &r) { return r.DescricaoRejeito; }});
    // The chemotherapy, haemotherapy and dialysis lists share one record type and the same four
    // columns, but each is bound by its own call. A column changed here has to be changed in the
    // next two calls as well if the lists are to stay alike.
    DefineTipoArvore<TSrvReferenciado>(findChild<QTreeView *>(QStringLiteral("vstSrvRefQuimio")),
                                       {[](const TSrvReferenciado &r) { return r.DescricaoServico; },
                                       [](const TSrvReferenciado &r) { return r.r_social; },
                                       [](const TSrvReferenciado &r) { return r.nome_mun; },
                                       [](const TSrvReferenciado &r) { return r.cnpj; }});
    DefineTipoArvore<TSrvReferenciado>(findChild<QTreeView *>(QStringLiteral("vstSrvRefHemo")),
                                       {[](const TSrvReferenciado &r) { return r.DescricaoServico; },
                                       [](const TSrvReferenciado &r) { return r.r_social; },
                                       [](const TSrvReferenciado &r) { return r.nome_mun; },
                                       [](const TSrvReferenciado &r) { return r.cnpj; }});
    DefineTipoArvore<TSrvReferenciado>(findChild<QTreeView *>(QStringLiteral("vstSrvRefDialise")),
                                       {[](const TSrvReferenciado &r) { return r.DescricaoServico; },
                                       [](const TSrvReferenciado &r) { return r.r_social; },
                                       [](const TSrvReferenciado &r) { return r.nome_mun; },
                                       [](const TSrvReferenciado &r) { return r.cnpj; }});
    // Total and WUX beds are two independent texts of the record; the list neither adds nor
    // compares them.
    DefineTipoArvore<TLeito>(findChild<QTreeView *>(QStringLiteral("vstLeitos")),
                             {[](const TLeito &r) { return r.DescricaoLeito; },
                              [](const TLeito &r) { return r.DescricaoTipoLeito; },
                              [](const TLeito &r) { return r.qtde_exist; },
                              [](const TLeito &r) { return r.qtde_wux; }});
    DefineTipoArvore<TCooperativa>(findChild<QTreeView *>(QStringLiteral("vstCooperativas")),
                                   {[](const TCooperativa &r) { return r.NomeCooperativa; },
                                    [](const TCooperativa &r) { return r.DescricaoCbo; }});
    // Residences and their professionals, contracts, adhesions, partners,
    // telehealth points, bases and vehicles.
    PreparaListasResidencias();
    // The shelter list takes its coordinator's name, CPF, CNS and CBO description from the record
    // itself, so showing it needs no lookup, unlike the regional units further down.
    DefineTipoArvore<TUnidadeAcolhimento>(
        findChild<QTreeView *>(QStringLiteral("vstUnidadeAcolhimento")),
        {[](const TUnidadeAcolhimento &r) { return r.no_acolhimento; },
         [](const TUnidadeAcolhimento &r) { return r.nu_acolhimento; },
         [](const TUnidadeAcolhimento &r) {
             // This code counts from "0", not from "1" as most codes of this form do: "0" is the
             // adult unit and "1" the one for children and youths. An empty code is neither and
             // leaves the cell blank, so it must not be read as zero.
             return r.tp_acolhimento == QLatin1String("0")   ? QStringLiteral("UA Adulto")
                    : r.tp_acolhimento == QLatin1String("1") ? QStringLiteral("UA InfantoJuvenil")
                                                             : QString();
         },
         [](const TUnidadeAcolhimento &r) { return r.nu_vagas; },
         [](const TUnidadeAcolhimento &r) { return r.nome_prof; },
         [](const TUnidadeAcolhimento &r) { return r.cpf_prof; },
         [](const TUnidadeAcolhimento &r) { return r.cod_cns; },
         [](const TUnidadeAcolhimento &r) { return r.DescricaoCbo; },
         [](const TUnidadeAcolhimento &r) {
             // This flag is stored as "S" and not as "1", so TextoSimNao would show "Não" for
             // every row. Anything but "S", an empty value included, reads "Não".
             return r.st_unidade_regional == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
         }});
    // The regional units show the municipality's name and state, looked up
    // from its code.
    DefineTipoArvore<TUnidRegional_Unid_Acol>(findChild<QTreeView *>(QStringLiteral("vstUnidRegional_Unid_Acol")),
                                              {[](const TUnidRegional_Unid_Acol &r) { return r.no_acolhimento; },
                                               [](const TUnidRegional_Unid_Acol &r) { return r.co_municipio; },
                                               [](const TUnidRegional_Unid_Acol &r) { return NomeMunicipio(r.co_municipio); },
                                               [](const TUnidRegional_Unid_Acol &r) { return UfMunicipio(r.co_municipio); }});
    // Unlike the shelter's regional units this record shows no unit name, so the municipality code
    // is the first column. Only the code comes from the record; name and state are fetched from it
    // for display.
    DefineTipoArvore<TUnidRegional_Aten_Psico>(findChild<QTreeView *>(QStringLiteral("vstUnidRegional_Aten_Psico")),
                                               {[](const TUnidRegional_Aten_Psico &r) { return r.co_municipio; },
                                                [](const TUnidRegional_Aten_Psico &r) { return NomeMunicipio(r.co_municipio); },
                                                [](const TUnidRegional_Aten_Psico &r) { return UfMunicipio(r.co_municipio); }});
    DefineTipoArvore<TUnidRegional_RegimeResid>(findChild<QTreeView *>(QStringLiteral("vstUnidRegional_RegimeResid")),
                                                {[](const TUnidRegional_RegimeResid &r) { return r.co_municipio; },
                                                 [](const TUnidRegional_RegimeResid &r) { return NomeMunicipio(r.co_municipio); },
                                                 [](const TUnidRegional_RegimeResid &r) { return UfMunicipio(r.co_municipio); }});
    DefineTipoArvore<TEnderecoComplementar>(findChild<QTreeView *>(QStringLiteral("vstEnderecoComplementar")),
                                            {[](const TEnderecoComplementar &r) { return r.identificacao; },
                                             [](const TEnderecoComplementar &r) { return r.logradouro; },
                                             [](const TEnderecoComplementar &r) { return r.bairro; },
                                             [](const TEnderecoComplementar &r) { return r.telefone; },
                                             [](const TEnderecoComplementar &r) { return r.dt_ativacao; },
                                             [](const TEnderecoComplementar &r) { return r.dt_desativacao; }});
    // The same record type as vstSrvEsp, seen from the side of the complementary address. The
    // third column ignores the record and always says "Próprio", so cod_caract has no influence on
    // this list.
    DefineTipoArvore<TSrvEspecializado>(findChild<QTreeView *>(QStringLiteral("vstEnderecoCompXServico")),
                                        {[](const TSrvEspecializado &r) { return r.DescricaoServico; },
                                         [](const TSrvEspecializado &r) { return r.DescricaoClassificacao; },
                                         [](const TSrvEspecializado &) { return QStringLiteral("Próprio"); },
                                         [](const TSrvEspecializado &r) { return r.IdentificacaoEndCompl; }});
    // Rule, goal, accreditation and incentive lists follow one pattern of code, description, first
    // and last period, ordinance, entry date and origin. The accreditations put their beds between
    // the last period and the ordinance.
    DefineTipoArvore<TRegraContratual>(findChild<QTreeView *>(QStringLiteral("vstRegrasContratuais")),
        {[](const TRegraContratual &r) { return r.co_regra; },
         [](const TRegraContratual &r) { return r.ds_regra; },
         [](const TRegraContratual &r) { return r.cmpt_inicial; },
         [](const TRegraContratual &r) { return r.cmpt_final; },
         [](const TRegraContratual &r) { return r.nu_portaria; },
         [](const TRegraContratual &r) { return r.dt_lancamento; },
         [](const TRegraContratual &r) { return TextoTipoItem(r.tp_regra); }});
    DefineTipoArvore<TGestaoMetas>(findChild<QTreeView *>(QStringLiteral("vstGestaoMetas")),
        {[](const TGestaoMetas &r) { return r.co_gestao; },
         [](const TGestaoMetas &r) { return r.ds_gestao; },
         [](const TGestaoMetas &r) { return r.cmpt_inicial; },
         [](const TGestaoMetas &r) { return r.cmpt_final; },
         [](const TGestaoMetas &r) { return r.nu_portaria; },
         [](const TGestaoMetas &r) { return r.dt_lancamento; },
         [](const TGestaoMetas &r) {
             // The same rule as TextoTipoItem, written out in place: "1" is federal and everything
             // else local. A third origin would have to be added here, in the incentive columns
             // and in that function.
             return r.tp_gestao == QLatin1String("1") ? QStringLiteral("Federal") : QStringLiteral("Local");
         }});
    DefineTipoArvore<THabilitacao>(findChild<QTreeView *>(QStringLiteral("vstHabilitacoes")),
        {[](const THabilitacao &r) { return r.co_habilitacao; },
         [](const THabilitacao &r) { return r.ds_habilitacao; },
         [](const THabilitacao &r) { return r.cmpt_inicial; },
         [](const THabilitacao &r) { return r.cmpt_final; },
         [](const THabilitacao &r) { return r.qt_leitos; },
         [](const THabilitacao &r) { return r.nu_portaria; },
         [](const THabilitacao &r) { return r.dt_lancamento; },
         [](const THabilitacao &r) { return TextoTipoItem(r.tp_habilitacao); }});
    // Both incentive lists show the same columns; the network one adds its
    // beds.
    QList<std::function<QString(const TIncentivos &)>> colunasIncentivos = {
        [](const TIncentivos &r) { return r.co_integrawux; },
        [](const TIncentivos &r) { return r.ds_IntegraWux; },
        [](const TIncentivos &r) { return r.cmpt_inicial; },
        [](const TIncentivos &r) { return r.cmpt_final; },
        [](const TIncentivos &r) { return r.nu_portaria; },
        [](const TIncentivos &r) { return r.dt_lancamento; },
        [](const TIncentivos &r) {
            // Spelled out like the goals' origin, with the same outcome: an empty origin is shown
            // as "Local".
            return r.tp_IntegraWux == QLatin1String("1") ? QStringLiteral("Federal") : QStringLiteral("Local");
        }};
    // The list outside the networks is bound while the set still has seven columns. This call has
    // to stay before the append that follows, or this tree would be given the beds as well.
    DefineTipoArvore<TIncentivos>(findChild<QTreeView *>(QStringLiteral("vstIncentivos_NaoRedes")),
                                  colunasIncentivos);
    // The beds become the eighth and last column, so the first seven keep the same position in
    // both incentive lists.
    colunasIncentivos.append([](const TIncentivos &r) { return r.nu_leitos; });
    DefineTipoArvore<TIncentivos>(findChild<QTreeView *>(QStringLiteral("vstIncentivos_Redes")),
                                  colunasIncentivos);
    // The only column is the bare code of the subtype. DefineModoAlteracao keeps this tree
    // disabled in every mode, so it serves for display.
    DefineTipoArvore<TSubTipoUnidade>(findChild<QTreeView *>(QStringLiteral("vstSubTipoUnidade")),
                                      {[](const TSubTipoUnidade &r) { return r.cd_subtipo; }});
    // Code and description are joined with a dash whether or not they are filled: "3" and "Boa"
    // give "3-Boa", and a record with neither shows a lone "-".
    DefineTipoArvore<TAvaliacao>(
        findChild<QTreeView *>(QStringLiteral("vstAvaliacao")),
        {[](const TAvaliacao &r) { return r.co_avaliacao + QLatin1Char('-') + r.ds_avaliacao; },
         [](const TAvaliacao &r) { return r.co_classificacao + QLatin1Char('-') + r.ds_classificacao; },
         [](const TAvaliacao &r) { return r.dt_avaliacao; }});
    DefineTipoArvore<THistoricoContratos>(
        findChild<QTreeView *>(QStringLiteral("vstGerente_Adm_Contratos")),
        {[](const THistoricoContratos &r) { return r.nu_cnpj_adm; },
         [](const THistoricoContratos &r) { return r.NomeEmpresaAdm; },
         [](const THistoricoContratos &r) { return r.NaturezaJuridicaEmpresaAdm; },
         [](const THistoricoContratos &r) {
             // Only "C" is a contract; an empty or unknown type is shown as an amendment.
             return r.fl_tipo_contrato == QLatin1String("C") ? QStringLiteral("Contrato") : QStringLiteral("Aditivo");
         },
         [](const THistoricoContratos &r) { return r.dt_vigencia_inicial; },
         [](const THistoricoContratos &r) { return r.dt_vigencia_final; }});
    // The day is stored as a code and named for display, and the two times are joined into one
    // cell: "08:00" and "18:00" read "das 08:00 às 18:00". The times are not checked for order or
    // for being filled.
    DefineTipoArvore<THorarioFuncionamento>(
        findChild<QTreeView *>(QStringLiteral("vstHorarioFuncionamento")),
        {[](const THorarioFuncionamento &r) { return NomeDiaSemana(r.co_dia_semana); },
         [](const THorarioFuncionamento &r) {
             return QStringLiteral("das ") + r.hr_inicio_atendimento + QStringLiteral(" às ") + r.hr_fim_atendimento;
         }});
}

// Enters the alter mode of one list, given by its code, or leaves it with 0. The code decides
// which rival Alterar buttons are switched off; the trees and the Incluir and Excluir buttons
// depend only on whether it is 0. Both clearing methods call it with 0, so the screen is free
// again after them.
void TfrmModBasico::DefineModoAlteracao(int Funcao)
{
    // Keeps the list under change for the rest of the form; 0 means that none is. The tag that
    // goes with the timer restarts at zero on each call, so entering a mode never goes on from the
    // count of the one before.
    FCodigoAlteracao = Funcao;
    timerAlteraInfoTag = 0;
    if (timerAlteraInfo) {
        if (Funcao > 0)
            timerAlteraInfo->start();
        else
            timerAlteraInfo->stop();
    }

    // The lists that share a page cannot be altered at the same time.
    auto habilita = [this](const char *nome, bool valor) {
        // A button that does not exist under this name is passed over, so the cases below can name
        // buttons without checking for them first.
        if (auto *b = findChild<QAbstractButton *>(QLatin1String(nome)))
            b->setEnabled(valor);
    };
    // The Alterar buttons named here form two groups, one of three and one of two, and a mode
    // switches off the others of its own group. Only code 0 switches them on again: going straight
    // from one code to another would keep the earlier ones off, so a mode is to be left with 0
    // before the next one starts.
    switch (Funcao) {
    case 0:
        // These are all the buttons that the cases below can disable. A button added to one of
        // those cases must be added here too, or it would stay disabled after the first change.
        for (const char *n : {"btnAlteraNivAt", "btnAlteraAtPrest", "btnAlteraHorarioFuncionamento",
                              "btnAlteraComissao", "btnAlteraAvaliacao"})
            habilita(n, true);
        break;
    // The button left on is the one of the list being altered: here the other two of the group go
    // off and btnAlteraNivAt stays usable, so the change can still be finished with it.
    case 1001030:
        habilita("btnAlteraAtPrest", false);
        habilita("btnAlteraHorarioFuncionamento", false);
        break;
    case 1001040:
        habilita("btnAlteraNivAt", false);
        habilita("btnAlteraHorarioFuncionamento", false);
        break;
    case 1001950:
        habilita("btnAlteraAtPrest", false);
        habilita("btnAlteraNivAt", false);
        break;
    // The second group has two members, so each case has a single button to switch off: 1001160
    // leaves btnAlteraComissao usable, and 1001800 leaves btnAlteraAvaliacao.
    case 1001160:
        habilita("btnAlteraAvaliacao", false);
        break;
    case 1001800:
        habilita("btnAlteraComissao", false);
        break;
    // Any other code has no rival button to switch off, but the locking of trees and of Incluir
    // and Excluir buttons below still applies to it.
    default:
        break;
    }

    // The locking depends on the code being exactly 0, while the timer runs only for codes above
    // 0. A negative code would therefore lock the lists with the timer stopped.
    const bool livre = Funcao == 0;
    // The search covers every tree below the form at any depth, including those of other pages. It
    // goes by the "vst" prefix, so a new tree named this way joins the locking without further
    // code, and one named otherwise stays out of it.
    for (QTreeView *arvore : findChildren<QTreeView *>()) {
        const QString nome = arvore->objectName();
        if (!nome.startsWith(QLatin1String("vst")) || ArvoreForaDoModo(nome))
            continue;
        // While an item is altered its own tree is locked as well, so no other row can be picked
        // under the change. vstSubTipoUnidade is disabled even when the mode is free.
        arvore->setEnabled(livre && nome != QLatin1String("vstSubTipoUnidade"));
    }
    // Incluir and Excluir are recognised by prefix in the same way as the trees, so new pairs of
    // buttons are covered as soon as they are named like the others.
    for (QAbstractButton *b : findChildren<QAbstractButton *>()) {
        const QString nome = b->objectName();
        const bool inclui = nome.startsWith(QLatin1String("btnInclui"));
        const bool exclui = nome.startsWith(QLatin1String("btnExclui"));
        if ((!inclui && !exclui) || BotaoForaDoModo(nome))
            continue;
        // Of the complementary addresses only Incluir is switched.
        if (exclui && nome == QLatin1String("btnExcluiEndComp"))
            continue;
        // Leaving the mode enables these buttons whatever their state was before it. Code that
        // wants one of them off for a reason of its own has to switch it off again after this
        // method has run.
        b->setEnabled(livre);
    }
    // The captions are put back only when the mode is left, and on every btnAltera button at once,
    // so it need not be known which of them had been changed. Entering a mode does not touch any
    // caption here.
    if (livre)
        for (QAbstractButton *b : findChildren<QAbstractButton *>())
            if (b->objectName().startsWith(QLatin1String("btnAltera")))
                b->setText(QStringLiteral("Alterar"));
}

// Brings the item entry areas back to their empty state: the running change ends first, then the
// codes kept outside the controls go, then the controls themselves. Codes and texts have to be
// cleared together, since a code left behind would belong to an item no longer shown.
void TfrmModBasico::LimpaCamposItens()
{
    // The change is ended before any control is emptied, so the clearing below works on entry
    // fields that no longer stand for an item being altered.
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    // The coordinators of the psychosocial and residential blocks are no
    // item entry: they stay with their blocks, whose names stay shown, and
    // go with the form's clearing (else the next item included would leave
    // a block with a coordinator's name and no professional to save).
    for (QString *codigo : {&FCodServico, &FCodClassificacao, &FVolkPrestador, &FCodLeito, &FCodEquip, &FVolkCoop,
                            &FCboCoop, &FCodRegra, &FCodGestaoMetas, &FCodHabilitacao, &FCodIncentivo,
                            &FCodAdesao, &FUnidadeIdCentral,
                            &FVolkCentral, &FSeqBaseCentral, &FMunBaseCentral, &FSeqContrato, &FSeqOrgParceira,
                            &FSeqBase, &FSequenciaSamu})
        codigo->clear();
    // The table holds names and not pointers, so a misspelt entry simply finds nothing and its
    // control keeps its old content. A new entry field has to be named in the table to be emptied
    // here.
    for (const char *nome : kCamposItens)
        EsvaziaControle(findChild<QWidget *>(QLatin1String(nome)));
    // Must come after the loop: the three municipality edits are in the table too, and clearing
    // them later would wipe the default code just set.
    IniciaMunicipiosSrvRef();
}

// Works through member pointers and not through findChild, without testing them, so the three
// edits have to exist before it is called. It sets only the code; the name and state edits stay as
// the caller left them, which after LimpaCamposItens is empty.
void TfrmModBasico::IniciaMunicipiosSrvRef()
{
    // A referenced service's entry starts on the default municipality
    // code, which the include takes only where the municipality table
    // knows it.
    for (QLineEdit *e : {edtCdMunSrvRefHemo, edtCdMunSrvRefQuimio, edtCdMunSrvRefDialise})
        e->setText(QStringLiteral("999999"));
}

// The residence module has its own clearing so that its fields survive LimpaCamposItens and the
// other way round. The alter mode, however, is one for the whole form: clearing the residence also
// ends a change and unlocks the lists of the other pages.
void TfrmModBasico::LimpaCamposResidencia()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    // These codes have no control of their own: they come with a professional chosen in
    // PesquisaPorTag, which shows only the CPF, name, CNS and CBO. They are dropped together with
    // those edits so that no code outlives the person it belongs to.
    for (QString *codigo : {&FProfIdResid, &FCboResid, &FTpWuxResid, &FIndVincResid, &FProfIdProfResTerap,
                            &FCboProfResTerap, &FTpWuxProfResTerap, &FIndVincProfResTerap, &FSqResidencia})
        codigo->clear();
    for (const char *nome : kCamposResidencia)
        EsvaziaControle(findChild<QWidget *>(QLatin1String(nome)));
}

// One path for all lookups: the button's name sets the filters and decides whether to open, its
// tag picks the query, the dialog returns the choice, and the name decides again where the result
// goes. A new button needs its tag, a branch in the first chain if it has filters or conditions,
// and one in the second chain to fill its fields.
void TfrmModBasico::PesquisaPorTag(QAbstractButton *Sender)
{
    if (!Sender)
        return;
    // Name and tag must agree: the tag alone tells the dialog what to search and how to fill the
    // result, while the branches below read that result by the button's name. Renaming a button in
    // the form cuts it off from its branches without any error.
    const QString botao = Sender->objectName();
    const int codigo = TagControle(Sender);
    // The key of the open establishment. It is empty for one not yet saved, and many lookups below
    // are refused on that ground.
    const QString chave = FEstabelecimento.unidade_id;

    auto edit = [this](const char *nome) { return findChild<QLineEdit *>(QLatin1String(nome)); };
    auto poe = [&](const char *nome, const QString &texto) {
        // An edit that is not found is skipped, so a branch may name fields that a given form
        // lacks. The other side of this is that a misspelt name loses the value without notice.
        if (QLineEdit *e = edit(nome))
            e->setText(texto);
    };
    auto esvazia = [&](std::initializer_list<const char *> nomes) {
        for (const char *n : nomes)
            if (QLineEdit *e = edit(n))
                e->clear();
    };
    auto foco = [this](const char *nome) { DefineFoco(findChild<QWidget *>(QLatin1String(nome))); };
    auto texto = [&](const char *nome) {
        QLineEdit *e = edit(nome);
        return e ? e->text() : QString();
    };
    auto combo = [this](const char *nome) { return CodigoCombo(findChild<QComboBox *>(QLatin1String(nome))); };

    // Before the lookup: filters, whether it opens, and a reason when not.
    QString filtro1, filtro2, filtro3, motivo;
    // A button without a branch in the first chain opens with no filter and without needing a
    // saved establishment; the plain municipality lookup btnPesqMun is one of them.
    bool prossegue = true;
    const bool comChave = !chave.isEmpty();
    // For lookups tied to a saved establishment: the filter is taken, but the dialog opens only if
    // there is a key. The two are separate, so the filter may be something else, as the fixed "1"
    // and "2" or the managing municipality below.
    auto comFiltro1 = [&](const QString &f) {
        filtro1 = f;
        prossegue = comChave;
    };

    QString competencia;
    if (dmMain)
        dmMain->RetornaCompetenciaHistorico(competencia);
    // With a historical period set, the queries read another base from here until the call at the
    // end of the method puts the main one back. The name, state and village searches further down
    // run inside that stretch on purpose of order alone, so they read the same base as the dialog.
    // No return may be placed in between, or later queries would stay on the other base.
    if (!competencia.isEmpty() && dmMain)
        dmMain->AlternaBaseConsultas(456);

    if (botao == QLatin1String("btnPesqRegraContratual") || botao == QLatin1String("btnPesqGestaoMetas") ||
        botao == QLatin1String("btnPesqHabilitacao") || botao == QLatin1String("btnPesqIncentivos_NaoRedes") ||
        botao == QLatin1String("btnPesqAdesao")) {
        // Filter "2" goes to the lookups whose choice is entered in the form. Without a saved
        // establishment they do not open and, as no reason is given, nothing is said.
        comFiltro1(QStringLiteral("2"));
    } else if (botao == QLatin1String("btnPesqRegraContratualFederal") ||
               botao == QLatin1String("btnPesqGestaoMetasFederal") ||
               botao == QLatin1String("btnPesqHabilitacaoFederal") ||
               botao == QLatin1String("btnPesqIncentivos_NaoRedesFederal") ||
               botao == QLatin1String("btnPesqIncentivos_RedesFederal") ||
               botao == QLatin1String("btnPesqAdesaoFederal")) {
        // The federal counterparts use filter "1". They have no branch in the second chain, so a
        // row confirmed there changes no field.
        comFiltro1(QStringLiteral("1"));
    } else if (botao == QLatin1String("btnPesqVolkCoop")) {
        // The CBO belongs to the cooperative chosen before, so its code and text go before another
        // is looked up. This happens ahead of the dialog: when it is cancelled the CBO stays empty
        // while the cooperative is kept.
        FCboCoop.clear();
        esvazia({"edtCboCoop"});
        comFiltro1(chave);
    } else if (botao == QLatin1String("btnPesqCboCoop")) {
        // The occupations are listed for the chosen cooperative, so this lookup waits for
        // btnPesqVolkCoop to have set FVolkCoop. It checks the kept code and not the text on the
        // screen.
        filtro1 = FVolkCoop;
        prossegue = !FVolkCoop.isEmpty();
    } else if (botao == QLatin1String("btnPesqEquip")) {
        // The equipment list depends on the type chosen in the combo. Without a type the dialog
        // stays closed and the user is told why.
        filtro1 = combo("cmbTpEquip");
        prossegue = !filtro1.isEmpty();
        if (!prossegue)
            motivo = QStringLiteral("Tipo de equipamento não informado");
    } else if (botao == QLatin1String("btnPesqLeito")) {
        // The same dependency as for equipment, on the bed type, but without a type the button
        // just does nothing, as no reason is set.
        filtro1 = combo("cmbTpLeitos");
        prossegue = !filtro1.isEmpty();
    } else if (botao == QLatin1String("btnPesqSrvEsp")) {
        // Service, classification and provider form a chain in which each lookup filters the next.
        // A new service makes the two later steps void, so they are emptied before the dialog
        // opens and stay empty if it is cancelled.
        FCodClassificacao.clear();
        esvazia({"edtClassSrvEsp", "edtVolkPrest", "edtDsPrestSrvEsp"});
    } else if (botao == QLatin1String("btnPesqClassSrvEsp")) {
        esvazia({"edtVolkPrest", "edtDsPrestSrvEsp"});
        // The second link of the chain: it needs a service, and a change of classification empties
        // the provider shown.
        filtro1 = FCodServico;
        prossegue = !FCodServico.isEmpty();
    } else if (botao == QLatin1String("btnPesqPrestSrvEsp")) {
        esvazia({"edtVolkPrest", "edtDsPrestSrvEsp"});
        // The last link takes both codes, service as first filter and classification as second,
        // and opens only when the two are there.
        filtro1 = FCodServico;
        filtro2 = FCodClassificacao;
        prossegue = !FCodServico.isEmpty() && !FCodClassificacao.isEmpty();
    } else if (botao == QLatin1String("btnPesqMun_UnidRegional_Unid_Acol") ||
               botao == QLatin1String("btnPesqMun_UnidRegional_Aten_Psico") ||
               botao == QLatin1String("btnPesqMun_UnidRegional_RegimeResid")) {
        comFiltro1(chave);
    } else if (botao == QLatin1String("btnPesqMun_CentralReg")) {
        FUnidadeIdCentral.clear();
        esvazia({"EdtCod_Mun_CentralReg", "edtNome_Mun_CentralReg", "edtUf_CentralReg"});
        prossegue = comChave;
        // Subtype "001" filters by the first two characters of the managing municipality and "003"
        // by the whole code: with 123456 the second filter is "12" or "123456". Any other subtype
        // leaves both filters empty, and the dialog opens unfiltered.
        if (FSubTipoUnidade == QLatin1String("001")) {
            filtro1 = QStringLiteral("001");
            filtro2 = FEstabelecimento.codmungest.left(2);
        } else if (FSubTipoUnidade == QLatin1String("003")) {
            filtro1 = QStringLiteral("003");
            filtro2 = FEstabelecimento.codmungest;
        }
    } else if (botao == QLatin1String("btnPesqCentralReg")) {
        // The central, its establishment code, the base's sequence and its municipality come from
        // one chosen row, so all four are dropped together with the two texts before a new choice.
        // The filter is the managing municipality and not the establishment's key, though a key is
        // still required.
        FUnidadeIdCentral.clear();
        FVolkCentral.clear();
        FSeqBaseCentral.clear();
        FMunBaseCentral.clear();
        esvazia({"edtBaseSamu", "edtNoMunBaseSamu"});
        comFiltro1(FEstabelecimento.codmungest);
    } else if (botao == QLatin1String("btnDiretorClinico")) {
        // The unit type travels as third filter with the second left empty, as DefineFiltros tells
        // the filters apart by position.
        comFiltro1(chave);
        filtro3 = FTipoUnidade;
        // The responsible person is one of the establishment's own
        // professionals: a new establishment has none yet.
        if (!prossegue)
            motivo = QStringLiteral("O %1 é escolhido entre os profissionais vinculados a este estabelecimento. "
                                    "Grave o estabelecimento e vincule a ele o profissional (Cadastros - "
                                    "Profissionais) antes de pesquisar.")
                         .arg(TituloResponsavel());
    } else if (botao == QLatin1String("btnPesqRegConselho")) {
        // A council registration can be searched only after a responsible person was chosen with
        // btnDiretorClinico, which sets the CPF. The query wants the professional's id, so the CPF
        // is first turned into it; when none is found the second filter stays empty.
        filtro1 = chave;
        prossegue = comChave && !FCpfDiretorClinico.isEmpty();
        if (prossegue && dmConsultas) {
            QString nome, profId;
            dmConsultas->BuscaProfissionalPorCpf(FCpfDiretorClinico, nome, profId);
            filtro2 = profId;
        }
    } else if (botao == QLatin1String("btnPesqAgencia")) {
        filtro1 = combo("cmbBancos");
        if (filtro1.isEmpty()) {
            prossegue = false;
            motivo = QStringLiteral("Antes de pesquisar Agências, é necessário informar o Banco.");
        }
    } else if (botao == QLatin1String("btnPesqAldeia") || botao == QLatin1String("btnPesqPoloBase")) {
        // Village and base are two ways into the same group of fields, so either button first
        // empties all of it. The municipality is read from the edit, not from the saved record, so
        // a code just typed already counts.
        FCodAldeia.clear();
        FCodPoloBase.clear();
        esvazia({"edtAldeia", "edtPoloBase", "edtDsei"});
        filtro1 = texto("edtCdMun").trimmed();
        if (filtro1.isEmpty()) {
            prossegue = false;
            motivo = botao == QLatin1String("btnPesqAldeia")
                         ? QStringLiteral("Antes de pesquisar Aldeias, é necessário informar o código do município "
                                          "do Estabelecimento.")
                         : QStringLiteral("Antes de pesquisar Pólo-Base, é necessário informar o código do "
                                          "município do Estabelecimento.");
        }
    } else if (botao == QLatin1String("btnPesqProfResTerap")) {
        // The four codes of the previous professional go before the dialog opens; a confirmed
        // choice fills them again in the second chain.
        FProfIdProfResTerap.clear();
        FCboProfResTerap.clear();
        FTpWuxProfResTerap.clear();
        FIndVincProfResTerap.clear();
        comFiltro1(chave);
    } else if (botao == QLatin1String("btnPesqProfCboResTer") || botao == QLatin1String("btnPesqProfCoordUnid_Acol") ||
               botao == QLatin1String("btnPesqProfCoordAten_Psico") ||
               botao == QLatin1String("btnPesqProfCoord_RegimeResid") || botao == QLatin1String("btnPesqOng_ResTer") ||
               botao == QLatin1String("btnPesqOng_UnidAcol") || botao == QLatin1String("btnPesqOng_Aten_Psico") ||
               botao == QLatin1String("btnPesqEstabRef_Unid_Acol") ||
               botao == QLatin1String("btnPesqEstabRef_Aten_Psico") ||
               botao == QLatin1String("btnPesq_hosp_geral_ref_RegimeResid") ||
               botao == QLatin1String("btnPesq_caps_ref_RegimeResid")) {
        comFiltro1(chave);
    } else if (botao == QLatin1String("btnPesq_unid_basica_ref_RegimeResid")) {
        // Two conditions apply here: the municipality, whose absence is explained to the user, and
        // then the saved establishment, whose absence is not.
        filtro1 = texto("edtCdMun").trimmed();
        if (filtro1.isEmpty()) {
            prossegue = false;
            motivo = QStringLiteral("Antes de pesquisar Unidade Básica de Saúde de Referência, é necessário "
                                    "informar o código do município do Estabelecimento.");
        } else {
            prossegue = comChave;
        }
    } else if (botao == QLatin1String("toolBtnAux1") || botao == QLatin1String("toolBtnAux4")) {
        FProfIdResid.clear();
        comFiltro1(chave);
    }

    QString cod, nome;
    TInfoRl info;
    // The query is prepared before the filters are set on it, under the wait cursor. The cursor is
    // restored before any message or dialog, which would otherwise appear with the busy pointer.
    if (prossegue && frmDlgSelVar) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        frmDlgSelVar->PreparaConsulta(codigo);
        // The second and third filters count only along with the first: when filtro1 is empty they
        // are not passed at all. A branch that wants to filter must therefore fill filtro1.
        if (!filtro1.isEmpty())
            frmDlgSelVar->DefineFiltros(filtro1, filtro2, filtro3);
        QApplication::restoreOverrideCursor();
        const QueryModel *lista = frmDlgSelVar->Lista();
        // The list is already loaded at this point, so it can be tested before the dialog is
        // shown. After the message cod is still empty, and no field is changed.
        if (botao == QLatin1String("btnDiretorClinico") && (!lista || lista->rowCount() == 0)) {
            // An empty list would show nobody without saying why.
            const QString titulo = TituloResponsavel();
            // The advice names the occupation only when the title starts with a capital "D"; the
            // default title starts with "G" and gets the general sentence. Both texts go into one
            // arg call, which replaces %1 and %2 in a single pass, so a percent sign in the title
            // cannot disturb the second one.
            Atencao(QStringLiteral("Nenhum profissional vinculado a este estabelecimento pode ser escolhido como %1. "
                                   "%2 (Cadastros - Profissionais).")
                        .arg(titulo, titulo.startsWith(u'D')
                                         ? QStringLiteral("Vincule o profissional ao estabelecimento com o CBO "
                                                          "131205 - DIRETOR DE SERVICOS DE SAUDE")
                                         : QStringLiteral("Vincule o profissional ao estabelecimento")));
        } else if (frmDlgSelVar->exec() == mrOk) {
            // The choice is read only after a confirmed dialog. The tag is handed over again with
            // the selection, so the further values in info follow the query that was run; their
            // meaning differs from lookup to lookup.
            frmDlgSelVar->CodigoSelecionado(cod);
            frmDlgSelVar->NomeSelecionado(nome);
            frmDlgSelVar->PegaSelecao(codigo, info);
        }
    } else if (!prossegue && !motivo.isEmpty()) {
        // Only a refused lookup with a stated reason speaks up. Buttons that lack their condition
        // and set no reason end here silently.
        Atencao(motivo);
    }

    // An empty code means refused, cancelled or nothing selected, and then the fields keep what
    // the first chain left in them. All branches below can count on a code being there.
    if (!cod.isEmpty()) {
        // The municipality lookup (1001110) gives the state as its first
        // further value.
        const QString uf = info.info1;
        // The professional lookup (1002011): CBO code and description, the
        // three weekly hours, WUX flag, link kind, prof_id, CNS, e-mail and
        // telephone, in that order.
        auto coordenador = [&](const char *cpf, const char *nomeProf, const char *cns, const char *email,
                               const char *telefone, const char *cbo, const char *chs, QString &profId,
                               QString &codCbo, QString &tpWux, QString &indVinc) {
            // Fills a coordinator's block from one professional. The edits are given by name and
            // the four kept codes by reference, so the caller decides which members of the form
            // are written. Edits and codes must come from the same block, or the person shown and
            // the one kept would differ.
            poe(cpf, cod);
            poe(nomeProf, nome);
            poe(cns, info.info7);
            poe(email, info.info8);
            poe(telefone, info.info9);
            profId = info.info6;
            poe(cbo, info.codigo + QStringLiteral(" - ") + info.nome);
            codCbo = info.codigo;
            tpWux = info.info4;
            indVinc = info.info5;
            // The three weekly hours are shown as one total, so 20, 10 and 10 read "40". If one of
            // them is not a whole number the edit is emptied, also of the earlier person's hours.
            poe(chs, SomaHoras({info.info1, info.info2, info.info3}));
        };

        if (botao == QLatin1String("btnPesqRegraContratual")) {
            // Here and in the branches that follow, the form keeps the code in a member and shows
            // only the description. Typing in the edit does not change the code; LimpaCamposItens
            // clears the two together.
            FCodRegra = cod;
            poe("EdtRegraContratual", nome);
            foco("EdtCmptInicial");
        } else if (botao == QLatin1String("btnPesqGestaoMetas")) {
            FCodGestaoMetas = cod;
            poe("edtGestaoMetas", nome);
            foco("EdtCmptInicialGestaoMetas");
        } else if (botao == QLatin1String("btnPesqHabilitacao")) {
            FCodHabilitacao = cod;
            poe("EdtHabilitacao", nome);
            // Only accreditation 2801 takes a number of beds. The field is emptied on every
            // choice, so beds entered for an earlier accreditation do not stay behind in a field
            // that is now disabled.
            if (QLineEdit *e = edit("edtQtLeitosHab")) {
                e->clear();
                e->setEnabled(cod == QLatin1String("2801"));
            }
            foco("EdtCmptInicialHab");
        } else if (botao == QLatin1String("btnPesqIncentivos_NaoRedes")) {
            FCodIncentivo = cod;
            poe("edtIncentivos", nome);
            foco("edtCmptIniIncentivos");
        } else if (botao == QLatin1String("btnPesqAdesao")) {
            FCodAdesao = cod;
            poe("edtAdesao", nome);
            foco("edtCmptIniAdesao");
        } else if (botao == QLatin1String("btnPesqVolkCoop")) {
            FVolkCoop = cod;
            poe("edtDsCooperativa", cod + QStringLiteral(" - ") + nome);
        } else if (botao == QLatin1String("btnPesqCboCoop")) {
            FCboCoop = cod;
            poe("edtCboCoop", cod + QStringLiteral(" - ") + nome);
        } else if (botao == QLatin1String("btnPesqEquip")) {
            FCodEquip = cod;
            poe("edtDsEquipamento", nome);
            // The cursor moves on to the quantity only if the lookup brought a name; otherwise it
            // stays where it was.
            if (!nome.isEmpty())
                foco("edtQtEquipExist");
        } else if (botao == QLatin1String("btnPesqLeito")) {
            FCodLeito = cod;
            poe("edtDsLeito", nome);
            // Beds of these kinds have no WUX count.
            static const QStringList semWux =
                QStringLiteral("61_62_63_74_75_76_77_78_79_80_81_82_85_86_87_92_93").split(u'_');
            // The code is compared with the list as text and in full: "61" switches the WUX count
            // off, while a code not listed switches it on again. The latter matters because the
            // field may still be disabled from the bed chosen before.
            if (QLineEdit *e = edit("edtQtLeitosWux"))
                e->setEnabled(!semWux.contains(cod));
            if (!texto("edtDsLeito").isEmpty())
                foco("edtQtLeitosExist");
        } else if (botao == QLatin1String("btnPesqSrvEsp")) {
            // The classification and provider lookups filter by this member, so it must hold the
            // bare code; the edit shows the code joined with the name.
            FCodServico = cod;
            poe("edtDsSrvEsp", cod + QStringLiteral("-") + nome);
        } else if (botao == QLatin1String("btnPesqClassSrvEsp")) {
            FCodClassificacao = cod;
            poe("edtClassSrvEsp", cod + QStringLiteral("-") + nome);
        } else if (botao == QLatin1String("btnPesqPrestSrvEsp")) {
            FVolkPrestador = cod;
            poe("edtVolkPrest", cod);
            poe("edtDsPrestSrvEsp", nome);
        } else if (botao == QLatin1String("btnPesqSrvRefHemo")) {
            // The three referenced-service lookups and the specialised-service one all write
            // FCodServico, so it holds the code chosen last among them, whichever text is on the
            // screen.
            FCodServico = cod;
            poe("edtDsSrvRefHemo", nome);
        } else if (botao == QLatin1String("btnPesqSrvRefQuimio")) {
            FCodServico = cod;
            poe("edtDsSrvRefQuimio", nome);
        } else if (botao == QLatin1String("btnPesqSrvRefDialise")) {
            FCodServico = cod;
            poe("edtDsSrvRefDialise", nome);
        } else if (botao == QLatin1String("btnPesqMunSrvRefHemo")) {
            // Replaces the default 999999 set by IniciaMunicipiosSrvRef. The focus goes on to the
            // service button, since the service is the next thing to choose in this entry area.
            poe("edtCdMunSrvRefHemo", cod);
            poe("edtNmMunSrvRefHemo", nome);
            poe("edtUfSrvRefHemo", uf);
            foco("btnPesqSrvRefHemo");
        } else if (botao == QLatin1String("btnPesqMunSrvRefQuimio")) {
            poe("edtCdMunSrvRefQuimio", cod);
            poe("edtNmMunSrvRefQuimio", nome);
            poe("edtUfSrvRefQuimio", uf);
            foco("btnPesqSrvRefQuimio");
        } else if (botao == QLatin1String("btnPesqMunSrvRefDialise")) {
            poe("edtCdMunSrvRefDialise", cod);
            poe("edtNmMunSrvRefDialise", nome);
            poe("edtUfSrvRefDialise", uf);
            foco("btnPesqSrvRefDialise");
        } else if (botao == QLatin1String("btnPesqMun")) {
            esvazia({"edtCdMun", "edtNomeMun"});
            poe("edtCdMun", cod);
            poe("edtNomeMun", nome);
            poe("edtUf", uf);
            foco("edtCep");
        } else if (botao == QLatin1String("btnPesqMun_EndComp")) {
            poe("edtCodMun_EndComp", cod);
            poe("edtNm_mun_EndComp", nome);
            poe("edtUF_EndComp", uf);
            foco("edtCep_EndComp");
        } else if (botao == QLatin1String("btnPesqMunUnid_Acol")) {
            poe("edtCo_municipio_Unid_Acol", cod);
            poe("edtNo_municipio_Unid_Acol", nome);
            poe("edtUF_municipio_Unid_Acol", uf);
            foco("edtCo_cep_Unid_Acol");
        } else if (botao == QLatin1String("btnPesqMun_OrgParc")) {
            poe("edtCod_Mun_OrgParc", cod);
            poe("edtNome_Mun_OrgParc", nome);
            poe("edtUF_OrgParc", uf);
            foco("edtCep_OrgParc");
        } else if (botao == QLatin1String("btnPesqMunResTer")) {
            poe("edtCdMunResTer", cod);
            poe("edtNomeMunResTer", nome);
            // The residence takes the state from a separate search by municipality code and not
            // from the dialog's further values. Without the consultation module the state edit is
            // emptied.
            QString ufMun;
            if (dmConsultas)
                dmConsultas->BuscaUfMunicipio(cod, ufMun);
            poe("edtUfResTerap", ufMun);
            foco("edtCepResTer");
        } else if (botao == QLatin1String("btnPesqMun_UnidRegional_Unid_Acol")) {
            poe("edtCodMun_UnidRegional_Unid_Acol", cod);
            poe("edtNmMun_UnidRegional_Unid_Acol", nome);
            poe("edtUF_UnidRegional_Unid_Acol", uf);
        } else if (botao == QLatin1String("btnPesqMun_UnidRegional_Aten_Psico")) {
            poe("edtCodMun_UnidRegional_Aten_Psico", cod);
            poe("edtNmMun_UnidRegional_Aten_Psico", nome);
            poe("edtUF_UnidRegional_Aten_Psico", uf);
        } else if (botao == QLatin1String("btnPesqMun_UnidRegional_RegimeResid")) {
            poe("edtCodMun_UnidRegional_RegimeResid", cod);
            poe("edtNmMun_UnidRegional_RegimeResid", nome);
            poe("edtUF_UnidRegional_RegimeResid", uf);
        } else if (botao == QLatin1String("btnPesqMun_CentralReg")) {
            poe("EdtCod_Mun_CentralReg", cod);
            poe("edtNome_Mun_CentralReg", nome);
            poe("edtUf_CentralReg", uf);
            foco("edtCep_CentralReg");
        } else if (botao == QLatin1String("btnPesqCentralReg")) {
            // The bases' lookup (1001560) gives the municipality code, then
            // its name and state, then the central's unidade_id.
            FUnidadeIdCentral = info.info3.trimmed();
            // The chosen code joins the establishment and the base's sequence with a dash and is
            // cut back into its two parts. From "1234567-0012" the first seven characters give
            // "1234567" and the text after the dash, up to ten characters, gives "0012". A change
            // in how the query builds this code has to be followed here.
            FVolkCentral = cod.left(7);
            const int traco = cod.indexOf(u'-');
            FSeqBaseCentral = cod.mid(traco + 1, 10).trimmed();
            FMunBaseCentral = info.info1.left(6);
            poe("edtBaseSamu", nome);
            poe("edtNoMunBaseSamu", info.info1.left(6) + info.info2);
        } else if (botao == QLatin1String("btnPesqMant")) {
            // The name goes in before the handler runs, so the handler finds both fields filled.
            // setText does not raise editingFinished, which is why the signal is given by hand;
            // the focus moves only afterwards.
            poe("edtCnpjMant", cod);
            poe("EdtNmMantenedora", nome);
            // The maintainer's exit handler fills what follows from the CNPJ.
            if (QLineEdit *e = edit("edtCnpjMant"))
                emit e->editingFinished();
            foco("edtRazaoSocial");
        } else if (botao == QLatin1String("btnDiretorClinico")) {
            // The CPF kept here opens the way for btnPesqRegConselho. The registration belonged to
            // the previous person, so it is dropped in the member and in the edit, and the focus
            // leads to the button that looks up the new one.
            FCpfDiretorClinico = cod;
            FRegDiretorClinico.clear();
            esvazia({"edtNmDiretorClinico", "edtRegConselhoDirClinico"});
            poe("edtNmDiretorClinico", nome);
            foco("btnPesqRegConselho");
        } else if (botao == QLatin1String("btnPesqRegConselho")) {
            // The council lookup (1002100) gives n_registro as its second
            // further value, placed in the result's name.
            FRegDiretorClinico = info.nome;
            esvazia({"edtRegConselhoDirClinico"});
            poe("edtRegConselhoDirClinico", FRegDiretorClinico);
        } else if (botao == QLatin1String("btnPesqAgencia")) {
            esvazia({"edtAgencia", "edtNmAgencia"});
            poe("edtAgencia", cod);
            poe("edtNmAgencia", nome);
            foco("edtContaCorrente");
        } else if (botao == QLatin1String("btnPesqAldeia")) {
            // The texts are not taken from the dialog but read again by municipality and village,
            // which brings the base and the DSEI along. filtro1 still holds the municipality from
            // the first chain, so it must not be reused for anything else on the way.
            FCodAldeia = cod;
            QString aldeia, polo, dsei;
            if (dmConsultas)
                dmConsultas->BuscaAldeia(filtro1, cod, aldeia, polo, dsei);
            poe("edtAldeia", aldeia);
            poe("edtPoloBase", polo);
            poe("edtDsei", dsei);
        } else if (botao == QLatin1String("btnPesqPoloBase")) {
            // A base chosen directly leaves the village empty, as the first chain cleared it. Only
            // the base and its DSEI are filled.
            FCodPoloBase = cod;
            QString polo, dsei;
            if (dmConsultas)
                dmConsultas->BuscaPoloBase(filtro1, cod, polo, dsei);
            poe("edtPoloBase", polo);
            poe("edtDsei", dsei);
        } else if (botao == QLatin1String("btnPesqProfResTerap")) {
            // The residence's own professional has no e-mail, telephone or hours on the form, so
            // it does not use the common block filling. It has four kept codes of its own, apart
            // from those of the residence's coordinator.
            poe("edtCpfProfResTerap", cod);
            poe("edtNmProfResTerap", nome);
            FProfIdProfResTerap = info.info6;
            poe("edtCnsProfResTerap", info.info7);
            poe("edtCboProfResTerap", info.codigo + QStringLiteral(" - ") + info.nome);
            FCboProfResTerap = info.codigo;
            FTpWuxProfResTerap = info.info4;
            FIndVincProfResTerap = info.info5;
        } else if (botao == QLatin1String("btnPesqProfCboResTer")) {
            // The coordinator of a residence and the one of a shelter unit are kept in the same
            // four members, so these hold the person chosen last in either place. The psychosocial
            // and residential blocks below have their own.
            coordenador("edtCpfProfResTer", "edtNmProfResTer", "edtCnsProfResTer", "edtemailProfResTer",
                        "edtTelefoneProfResTer", "edtCboProfResTer", "edtCHSProfResTer", FProfIdResid, FCboResid,
                        FTpWuxResid, FIndVincResid);
            foco("btnIncluiResTerap");
        } else if (botao == QLatin1String("btnPesqProfCoordUnid_Acol")) {
            coordenador("edtCPF_prof_Unid_Acol", "edtNo_prof_Unid_Acol", "edtCNS_prof_Unid_Acol",
                        "edtNo_email_prof_Unid_Acol", "edtTelefone_prof_Unid_Acol", "edtCBO_prof_Unid_Acol",
                        "edtCHS_prof_Unid_Acol", FProfIdResid, FCboResid, FTpWuxResid, FIndVincResid);
            foco("edtCo_volk_referencia_Unid_Acol");
        } else if (botao == QLatin1String("btnPesqProfCoordAten_Psico")) {
            // Writes the members of the psychosocial block, which LimpaCamposItens leaves alone,
            // so this coordinator stays while items are included in the lists.
            coordenador("edtCPF_prof_Aten_Psico", "edtNo_prof_Aten_Psico", "edtCNS_prof_Aten_Psico",
                        "edtNo_email_prof_Aten_Psico", "edtTelefone_prof_Aten_Psico", "edtCBO_prof_Aten_Psico",
                        "edtCHS_prof_Aten_Psico", FProfIdAtenPsico, FCboAtenPsico, FTpWuxAtenPsico,
                        FIndVincAtenPsico);
            foco("edtCo_volk_referencia_Aten_Psico");
        } else if (botao == QLatin1String("btnPesqProfCoord_RegimeResid")) {
            coordenador("edtCPF_prof_RegimeResid", "edtNo_prof_RegimeResid", "edtCNS_prof_RegimeResid",
                        "edtNo_email_prof_RegimeResid", "edtTelefone_prof_RegimeResid", "edtCBO_prof_RegimeResid",
                        "edtCHS_prof_RegimeResid", FProfIdRegimeResid, FCboRegimeResid, FTpWuxRegimeResid,
                        FIndVincRegimeResid);
            foco("edtco_volk_Caps_ref_RegimeResid");
        } else if (botao == QLatin1String("btnPesqOng_ResTer") || botao == QLatin1String("btnPesqOng_UnidAcol") ||
                   botao == QLatin1String("btnPesqOng_Aten_Psico")) {
            // The partner lookup (1003020) gives the partner's trade name
            // as its first further value.
            const bool res = botao == QLatin1String("btnPesqOng_ResTer");
            // The third case is what remains when neither flag is set. A further partner button
            // added to the condition above would need a flag of its own, or its result would land
            // in the psychosocial fields.
            const bool acol = botao == QLatin1String("btnPesqOng_UnidAcol");
            const char *cnpj = res ? "edtNu_CNPJ_Ong_ResTer" : acol ? "edtNu_CNPJ_Ong_Unid_Acol" : "edtNu_CNPJ_Ong_Aten_Psico";
            const char *nomeOng = res ? "edtNome_Ong_ResTer" : acol ? "edtNome_Ong_Unid_Acol" : "edtNome_Ong_Aten_Psico";
            esvazia({cnpj});
            poe(cnpj, cod);
            // Both names of the partner share one edit, parted by " / ". The separator is there
            // even when the trade name is empty.
            poe(nomeOng, nome + QStringLiteral(" / ") + info.info1);
            foco(res ? "btnAlteraResTerap" : acol ? "edtNu_vagas_Unid_Acol" : "edtNu_vagas_Aten_Psico");
        } else if (botao == QLatin1String("btnPesqEstabRef_Unid_Acol")) {
            // For the reference establishments the code stands only in its edit, with no member
            // beside it, so what is typed there later replaces the chosen one.
            poe("edtCo_volk_referencia_Unid_Acol", cod);
            poe("edtNo_fanta_referencia_Unid_Acol", nome);
            foco("edtNu_vagas_Unid_Acol");
        } else if (botao == QLatin1String("btnPesqEstabRef_Aten_Psico")) {
            poe("edtCo_volk_referencia_Aten_Psico", cod);
            poe("edtNo_fanta_referencia_Aten_Psico", nome);
            foco("rdgSt_Unidade_Regional_Aten_Psico");
        } else if (botao == QLatin1String("btnPesq_hosp_geral_ref_RegimeResid")) {
            poe("edtco_volk_hosp_geral_ref_RegimeResid", cod);
            poe("edtno_fanta_hosp_geral_ref_RegimeResid", nome);
            foco("rdgSt_Unidade_Regional_RegimeResid");
        } else if (botao == QLatin1String("btnPesq_caps_ref_RegimeResid")) {
            // The CAPS lookup (1003023) places its further values from the
            // CPF on: CPF in the result's name, then professional's name,
            // CBO, CBO description, hours, WUX flag, link kind, professional,
            // CNS, e-mail and telephone.
            poe("edtco_volk_Caps_ref_RegimeResid", cod);
            // Since the CPF takes the place of the name in this result, the values sit elsewhere
            // than in the coordinator lookup: the CNS is info8 here and info7 there. The common
            // block filling would therefore put them in the wrong fields and cannot be used.
            poe("edtNo_fanta_caps_ref_RegimeResid", nome);
            poe("edtCPF_prof_caps_ref_RegimeResid", info.nome);
            poe("edtNo_prof_caps_ref_RegimeResid", info.info1);
            poe("edtCNS_prof_caps_ref_RegimeResid", info.info8);
            poe("edtNo_email_prof_caps_ref_RegimeResid", info.info9);
            poe("edtTelefone_prof_caps_ref_RegimeResid", info.info10);
            FProfIdCapsRef = info.info7;
            poe("edtCBO_prof_caps_ref_RegimeResid", info.info2 + QStringLiteral(" - ") + info.info3);
            FCboCapsRef = info.info2;
            FTpWuxCapsRef = info.info5;
            FIndVincCapsRef = info.info6;
            // The hours come as one value already, so nothing is added up. A missing value is
            // shown as "0", whereas SomaHoras would leave the field empty.
            poe("edtCHS_prof_caps_ref_RegimeResid", info.info4.isEmpty() ? QStringLiteral("0") : info.info4);
            foco("edtco_volk_unid_basica_ref_RegimeResid");
        } else if (botao == QLatin1String("btnPesq_unid_basica_ref_RegimeResid")) {
            // The focus follows the order of the block: from the CAPS to the basic unit, from
            // there to the general hospital and then to the regional-unit choice.
            poe("edtco_volk_unid_basica_ref_RegimeResid", cod);
            poe("edtNo_fanta_unid_basica_ref_RegimeResid", nome);
            foco("btnPesq_hosp_geral_ref_RegimeResid");
        }
        // The federal lists' buttons and the tool buttons only show rows.
    }

    // Whatever happened, the queries read the main database again.
    if (dmMain)
        dmMain->AlternaBaseConsultas(123);
}
