// The therapeutic residences of the establishment and their professionals:
// the entry of a residence checked field by field, its numbering, the
// residence names that the professionals list follows, and the professionals
// list, which has no alteration.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uModBasicoEnderecoItens.h"
#include "uModBasicoListas.h"
#include "uModBasicoMontagem.h"
#include "uValidacao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

// A whole number as the system reads one (sign allowed, nothing else).
bool Inteiro(const QString &texto, qlonglong &valor)
{
    // toLongLong fails on empty text, on letters and on values beyond 64 bits, and valor is then
    // 0. A text such as "-2" is read as a valid number, so the callers test the range themselves.
    bool ok = false;
    valor = texto.trimmed().toLongLong(&ok);
    return ok;
}

// A text that does not fit the format gives an invalid QDate and no error, which is why
// IncluiResTerap calls DataValida before it compares dates.
QDate Data(const QString &texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Runs `acao` when the focus leaves the control (and, for a group, all its
// children): the exit handlers of controls that have no signal for it.
class TSaida : public QObject {
public:
    // The filter is a child of the control it watches, so Qt deletes it with the control and the
    // callers keep no pointer. Only children that exist at this moment are watched, so a group
    // must be fully built before its TSaida is created.
    TSaida(QWidget *controle, std::function<void()> acao) : QObject(controle), m_controle(controle), m_acao(std::move(acao))
    {
        controle->installEventFilter(this);
        for (QWidget *filho : controle->findChildren<QWidget *>())
            filho->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut && obj->isWidgetType()) {
            // Qt has already moved the focus when FocusOut arrives, so this is the new holder. A
            // move between two buttons of the same group is no exit. A null holder, as when the
            // application loses the focus, counts as one and runs the action.
            QWidget *novo = QApplication::focusWidget();
            if (!novo || (novo != m_controle && !m_controle->isAncestorOf(novo)))
                m_acao();
        }
        return false;
    }

private:
    QWidget *m_controle;
    std::function<void()> m_acao;
};

} // namespace

void TfrmModBasico::MontaEntradaResidencia(TMontadorPagina &m)
{
    rdgTp_Srt = m.Radio("rdgTp_Srt", QStringLiteral("Tipo de Residência Terapêutica"),
                        {QStringLiteral("SRT tipo I"), QStringLiteral("SRT tipo II")}, 2);
    btnLimpar_Tp_Srt = m.Botao("btnLimpar_Tp_Srt", QStringLiteral("Limpar Tipo de Residência Terapêutica"));
    edtTotalCapac = m.Edit("edtTotalCapac", QStringLiteral("TOTAL"));
    edtTotalCapac->setReadOnly(true);
    // The deactivation date is entered only while a residence is altered.
    suigbDtDesat = m.Grupo("suigbDtDesat", QStringLiteral("Data de Desativação"));
    edtDtDesatResTerap = m.Edit("edtDtDesatResTerap", QStringLiteral("Data de Desativação"));
    m.FimGrupo();
    suigbDtDesat->setVisible(false);
    // This edit is not created here, so it must exist before the method runs. It is read-only
    // because IncluiResTerap composes the number.
    edtNu_Residencia->setReadOnly(true);
}

// Every control named here must already exist, since connect and TSaida use the pointers as they
// are now. It should run once for a form: each further run would add another connection to the
// same handlers, and one click would then act twice.
void TfrmModBasico::LigaEventosResidencias()
{
    connect(btnIncluiResTerap, &QPushButton::clicked, this, [this] { btnIncluiResTerapClick(); });
    connect(btnAlteraResTerap, &QPushButton::clicked, this, [this] { btnAlteraResTerapClick(); });
    connect(btnExcluiResTerap, &QPushButton::clicked, this, [this] { btnExcluiResTerapClick(); });
    connect(btnIncluiProfResTerap, &QPushButton::clicked, this, [this] { btnIncluiProfResTerapClick(); });
    connect(btnAlteraProfResTerap, &QPushButton::clicked, this, [this] { btnAlteraProfResTerapClick(); });
    connect(btnExcluiProfResTerap, &QPushButton::clicked, this, [this] { btnExcluiProfResTerapClick(); });
    new TSaida(rdgSt_Parceria_Ong, [this] { rdgSt_Parceria_OngExit(); });
    new TSaida(btnPesqOng_ResTer, [this] { btnPesqOng_ResTerExit(); });

    connect(btnIncluiContrato, &QPushButton::clicked, this, [this] { btnIncluiContratoClick(); });
    connect(btnAlteraContrato, &QPushButton::clicked, this, [this] { btnAlteraContratoClick(); });
    connect(btnExcluiContrato, &QPushButton::clicked, this, [this] { btnExcluiContratoClick(); });
    connect(btnIncluiAdesao, &QPushButton::clicked, this, [this] { btnIncluiAdesaoClick(); });
    connect(btnAlteraAdesao, &QPushButton::clicked, this, [this] { btnAlteraAdesaoClick(); });
    connect(btnExcluiAdesao, &QPushButton::clicked, this, [this] { btnExcluiAdesaoClick(); });

    connect(btnIncluiOrgParceira, &QPushButton::clicked, this, [this] { btnIncluiOrgParceiraClick(); });
    connect(btnAlteraOrgParceira, &QPushButton::clicked, this, [this] { btnAlteraOrgParceiraClick(); });
    connect(btnExcluiOrgParceira, &QPushButton::clicked, this, [this] { btnExcluiOrgParceiraClick(); });
    connect(edtVOLK_OrgParc, &QLineEdit::editingFinished, this, [this] { edtVOLK_OrgParcExit(); });
    connect(btnIncluiPontoTelessaude, &QPushButton::clicked, this, [this] { btnIncluiPontoTelessaudeClick(); });
    connect(btnExcluiPontoTelessaude, &QPushButton::clicked, this, [this] { btnExcluiPontoTelessaudeClick(); });
    connect(btnPesqPontoTelessaude, &QPushButton::clicked, this, [this] { btnPesqPontoTelessaudeClick(); });

    connect(btnIncluiCentralReg, &QPushButton::clicked, this, [this] { btnIncluiCentralRegClick(); });
    connect(btnAlteraCentralReg, &QPushButton::clicked, this, [this] { btnAlteraCentralRegClick(); });
    connect(btnExcluiCentralReg, &QPushButton::clicked, this, [this] { btnExcluiCentralRegClick(); });
    connect(btnIncluiSamu, &QPushButton::clicked, this, [this] { btnIncluiSamuClick(); });
    connect(btnAlteraSamu, &QPushButton::clicked, this, [this] { btnAlteraSamuClick(); });
    connect(btnExcluiSamu, &QPushButton::clicked, this, [this] { btnExcluiSamuClick(); });
}

// ---- Therapeutic residences ---------------------------------------------------

bool TfrmModBasico::ExisteSequenciaResidencia(int sequencia) const
{
    // The number is compared in the form in which IncluiResTerap stores it, without leading zeros:
    // 7 is looked for as "7". The padded form appears only in nu_residencia.
    const QString s = QString::number(sequencia);
    for (const TResidenciaTerapeutica &r : RegistrosArvore<TResidenciaTerapeutica>(vstResidenciaTerapeutica))
        if (r.sq_residencia == s)
            return true;
    return false;
}

bool TfrmModBasico::ItemUnicoResTerap(const TResidenciaTerapeutica &registro, bool Altera) const
{
    // The reference name is the key. It has to be unique because the combo and the professionals'
    // records refer to a residence by this name.
    return ItemUnico(vstResidenciaTerapeutica, registro, Altera,
                     [](const TResidenciaTerapeutica &r) { return r.nm_referencia; });
}

bool TfrmModBasico::AdicionaNoResTerap(const TResidenciaTerapeutica &registro, bool Altera)
{
    // The residences are the editor's user's; the loaded mark stays as the
    // record has it.
    TResidenciaTerapeutica r = registro;
    r.usuario = FUsuario;
    return AdicionaNo(vstResidenciaTerapeutica, r, Altera);
}

// Checks the fields, numbers the residence, builds the record and stores it. The result is true
// only when the list took the record, and btnAlteraResTerapClick relies on that before it renames
// anything. Every refusal returns with the list unchanged.
bool TfrmModBasico::IncluiResTerap(bool Altera)
{
    const QString ddd = edtDDDTel->text().trimmed();
    const QString telefone = edtTelefoneResTer->text().trimmed();
    const QDate hoje = QDate::currentDate();

    // Checks 1 to 9: the first failure blocks the item.
    auto enderecoETelefone = [&]() -> QString {
        if (edtNoVolk->text().trimmed().isEmpty())
            return QStringLiteral("Primeiro você deve informar o Número do VOLK do Estabelecimento de Saúde.");
        if (edtNmRefResTer->text().trimmed().isEmpty())
            return QStringLiteral("Nome de Referência não informado.");
        QString falha = VerificaLogradouroItem(edtLogradouroResTer->text().trimmed(),
                                               edtNoLogradouroResTer->text().trimmed(),
                                               edtBairroResTer->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        const QString mun = edtCdMunResTer->text().trimmed();
        if (mun.isEmpty())
            return QStringLiteral("Município não informado.");
        // The codes are compared as trimmed text. Since mun is not empty at this point, an
        // establishment without a municipality code is refused here too.
        if (mun != edtCdMun->text().trimmed())
            return QStringLiteral("O Município da Residência Terapêutica não pode ser diferente do Município do "
                                  "Estabelecimento.");
        falha = VerificaMunicipioCepItem(mun, edtNomeMunResTer, edtCepResTer->text().trimmed());
        if (!falha.isEmpty())
            return falha;
        if (!ddd.isEmpty() && !EhInteiro(ddd))
            return QStringLiteral("DDD do telefone de residência inválido.");
        if (!telefone.isEmpty() && !EhInteiro(telefone))
            return QStringLiteral("Telefone de residência inválido.");
        return QString();
    };
    // The message is shown now but the return waits until after check 10. With no reference name
    // and a DDD "11" without telephone, the user therefore sees two messages before the item is
    // refused.
    const QString falha = enderecoETelefone();
    if (!falha.isEmpty())
        Atencao(falha);
    // Check 10 runs whatever happened before.
    if (!ddd.isEmpty() && telefone.isEmpty()) {
        Atencao(QStringLiteral("Você deve informar também o telefone de residência."));
        return false;
    }
    if (!falha.isEmpty())
        return false;

    // Checks 11 to 19.
    const QString ativacao = edtDtAtivResTerap->text();
    const QString desativacao = edtDtDesatResTerap->text();
    auto restantes = [&]() -> QString {
        qlonglong n = 0;
        // A blank capacity is refused but 0 is accepted, so a residence for women only needs an
        // explicit "0" here. A "-1" passes this test and is stopped by the next one.
        if (!Inteiro(edtCapResMasc->text(), n))
            return QStringLiteral("Capacidade de residentes masculinos inválido");
        if (n < 0)
            return QStringLiteral("Capacidade de residentes masculinos inválido.");
        if (!Inteiro(edtCapResFem->text(), n))
            return QStringLiteral("Capacidade de residentes femininos inválido");
        if (n < 0)
            return QStringLiteral("Capacidade de residentes femininos inválido.");
        // A total that cannot be read counts as 0 and gets the same refusal. Capacities of 0 and 0
        // each pass their own checks, so it is this test that stops a residence with a total of 0.
        if (!Inteiro(edtTotalCapac->text(), n))
            n = 0;
        if (n <= 0)
            return QStringLiteral("Total de Capacidade de residentes inválido.");
        if (DataVazia(ativacao))
            return QStringLiteral("Data de Ativação da Residência não informada.");
        if (!DataValida(ativacao))
            return QStringLiteral("Data de Ativação da Residência inválida.");
        // An activation today is accepted. The comparison has a meaning only after DataValida,
        // since Data would otherwise return an invalid date.
        if (Data(ativacao) > hoje)
            return QStringLiteral("Data de ativação da Residência não pode ser maior que a Data Atual.");
        if (!DataVazia(desativacao)) {
            if (!DataValida(desativacao))
                return QStringLiteral("Data de Desativação da Residência inválida.");
            if (Data(desativacao) > hoje)
                return QStringLiteral("Data de Desativação da Residência não pode ser maior que a Data Atual.");
        }
        if (FProfIdResid.isEmpty())
            return QStringLiteral("Profissional ou Responsável técnico não informado.");
        if (FCboResid.isEmpty())
            return QStringLiteral("CBO do Profissional ou Responsável técnico não informado.");
        // The same day for both dates is accepted; only a deactivation before the activation is
        // refused. Both texts have passed DataValida by now.
        if (!DataVazia(desativacao) && Data(ativacao) > Data(desativacao))
            return QStringLiteral("Data de desativação inválida.");
        // Residences activated from 22/08/2012 on carry their type and
        // partnership answer (dates compared, not texts).
        if (Data(ativacao) >= QDate(2012, 8, 22)) {
            // The limit day itself is included, while an activation one day earlier skips both
            // questions. Compared as text, day 05 of the following month would sort before day 22
            // and wrongly escape them.
            if (rdgTp_Srt->ItemIndex() < 0)
                return QStringLiteral("Informe o Tipo de Residência Terapêutica.");
            if (rdgSt_Parceria_Ong->ItemIndex() < 0)
                return QStringLiteral("Informe se a Residência Terapêutica possui Parceria com ONG/OS/OSCIP.");
        }
        // Index 0 is yes, 1 is no and -1 is no answer. An older residence left unanswered is thus
        // treated as having no partnership, and a CNPJ filled in for it is refused.
        const bool parceria = rdgSt_Parceria_Ong->ItemIndex() == 0;
        const QString cnpjOng = edtNu_CNPJ_Ong_ResTer->text().trimmed();
        if (parceria && cnpjOng.isEmpty())
            return QStringLiteral("Informe a ONG/OS/OSCIP.");
        if (!parceria && !cnpjOng.isEmpty())
            return QStringLiteral("Dados da ONG/OS/OSCIP informados sem informação de Parceria com ONG/OS/OSCIP.");
        return QString();
    };
    const QString outra = restantes();
    if (!outra.isEmpty()) {
        Atencao(outra);
        return false;
    }

    // Numbering: an altered residence keeps its number.
    QString sequencia = FSqResidencia;
    if (!Altera) {
        // ExisteSequenciaResidencia tells the search which numbers the list already holds. The
        // number found is the one the professionals later store as sq_residencia.
        const int sq = ProximaSequenciaLista<TResidenciaTerapeutica>(
            vstResidenciaTerapeutica, [this](int n) { return ExisteSequenciaResidencia(n); });
        sequencia = QString::number(sq);
        // The sequence is padded to three digits and followed by the VOLK number: 7 and "1234567"
        // give "0071234567". Three is a minimum width, so 1000 would keep its four digits.
        edtNu_Residencia->setText(QStringLiteral("%1").arg(sq, 3, 10, QLatin1Char('0')) +
                                  edtNoVolk->text().trimmed());
    }

    TResidenciaTerapeutica r;
    r.sq_residencia = sequencia;
    r.nm_referencia = edtNmRefResTer->text().trimmed();
    r.nu_residencia = edtNu_Residencia->text();
    r.nu_capacidade_masc = edtCapResMasc->text().trimmed();
    r.nu_capacidade_fem = edtCapResFem->text().trimmed();
    r.nome_prof = edtNmProfResTer->text();
    r.cpf_prof = TextoEdit(edtCpfProfResTer);
    r.cod_cns = edtCnsProfResTer->text();
    r.DescricaoCbo = edtCboProfResTer->text();
    r.ds_logradouro = edtLogradouroResTer->text();
    r.ds_complemento = edtComplementoResTer->text();
    r.nu_logradouro = edtNoLogradouroResTer->text();
    r.ds_bairro = edtBairroResTer->text();
    r.cod_mun = edtCdMunResTer->text().trimmed();
    r.co_cep = edtCepResTer->text().trimmed();
    r.co_ddd = ddd;
    r.nu_telefone = telefone;
    // An unanswered type is stored as empty text, not as "-1". The alteration turns it back into
    // no selection.
    r.tp_srt = rdgTp_Srt->ItemIndex() < 0 ? QString() : QString::number(rdgTp_Srt->ItemIndex());
    r.nu_cuidadores = QStringLiteral("0");
    r.prof_id = FProfIdResid;
    r.cod_cbo = FCboResid;
    r.ind_vinc = FIndVincResid;
    r.tp_wux_nao_wux = FTpWuxResid;
    r.no_email = edtemailProfResTer->text();
    r.telefone = edtTelefoneProfResTer->text();
    r.CargaHorariaTotal = edtCHSProfResTer->text();
    const int parceria = rdgSt_Parceria_Ong->ItemIndex();
    r.St_Parceria_Ong = parceria == 0 ? QStringLiteral("S") : parceria == 1 ? QStringLiteral("N") : QString();
    r.nu_cnpj_ong = edtNu_CNPJ_Ong_ResTer->text().trimmed();
    r.NomeOng = edtNome_Ong_ResTer->text();
    if (!DataVazia(ativacao))
        r.dt_ativacao = ativacao;
    if (!DataVazia(desativacao))
        r.dt_desativacao = desativacao;
    r.usuario = FUsuario;
    // AdicionaNoResTerap leaves this mark as the record has it, so an added or changed residence
    // must lose it here.
    r.Inalterado = false;

    // The number may already be in its field at this point, but nothing reserves it: after a
    // refusal, the next include works out the sequence again.
    if (!ItemUnicoResTerap(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    if (!AdicionaNoResTerap(r, Altera))
        return false;
    // Only a new residence adds a name. After an alteration that changed the name,
    // RenomeiaResidencia reloads the combo instead.
    if (!Altera)
        cmbResTerap->addItem(r.nm_referencia);
    MarcaListaAlterada(vstResidenciaTerapeutica);
    LimpaCamposResidencia();
    return true;
}

// The professionals hold the residence name next to its sequence, so a rename has to be copied
// into each of their rows. Their sq_residencia stays as it is, because an altered residence keeps
// its number.
void TfrmModBasico::RenomeiaResidencia(const QString &antigo, const QString &novo)
{
    CarregaComboResidencias();
    TModeloItens<TProfResTerap> *modelo = ModeloItens<TProfResTerap>(vstProfResTerap);
    if (!modelo)
        return;
    for (int no = 0; no < modelo->Quantidade(); ++no) {
        if (modelo->Registro(no).nm_referencia != antigo)
            continue;
        TProfResTerap p = modelo->Registro(no);
        p.nm_referencia = novo;
        modelo->Substitui(no, p);
    }
}

void TfrmModBasico::btnIncluiResTerapClick()
{
    InterrompeAlteracao();
    IncluiResTerap(false);
}

void TfrmModBasico::btnAlteraResTerapClick()
{
    suigbDtDesat->setVisible(true);
    // Keeps the state at the moment of the click, before AlteraItemLista runs. A click with no
    // alteration under way leaves the date group visible for the entry; a click made during one
    // hides it at the end.
    const bool emAlteracao = FCodigoAlteracao != 0;
    AlteraItemLista<TResidenciaTerapeutica>(
        *this, vstResidenciaTerapeutica, 1001350,
        [this](const TResidenciaTerapeutica &r) {
            // Remembered because the edit may hold another name when the alteration is confirmed.
            // FSqResidencia, set next, is what lets IncluiResTerap give the residence its old
            // number back.
            FNomeResidenciaAntigo = r.nm_referencia;
            FSqResidencia = r.sq_residencia;
            edtNmRefResTer->setText(r.nm_referencia);
            edtNu_Residencia->setText(r.nu_residencia);
            bool ok = false;
            const int tipo = r.tp_srt.trimmed().toInt(&ok);
            rdgTp_Srt->DefineItemIndex(ok ? tipo : -1);
            edtLogradouroResTer->setText(r.ds_logradouro);
            edtNoLogradouroResTer->setText(r.nu_logradouro);
            edtComplementoResTer->setText(r.ds_complemento);
            edtBairroResTer->setText(r.ds_bairro);
            edtCdMunResTer->setText(r.cod_mun);
            edtCepResTer->setText(r.co_cep);
            QString nomeMun, uf;
            // The record holds only the municipality code, so its name and UF are looked up.
            // Without dmConsultas both edits are left blank.
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(r.cod_mun, nomeMun);
                dmConsultas->BuscaUfMunicipio(r.cod_mun, uf);
            }
            edtNomeMunResTer->setText(nomeMun);
            edtUfResTerap->setText(uf);
            edtDDDTel->setText(r.co_ddd);
            edtTelefoneResTer->setText(r.nu_telefone);
            edtCapResMasc->setText(r.nu_capacidade_masc);
            edtCapResFem->setText(r.nu_capacidade_fem);
            // Comes after both capacities are set, because the record has no total of its own and
            // IncluiResTerap refuses a total of 0 or less.
            CalculaTotalCapacidade();
            edtCpfProfResTer->setText(r.cpf_prof);
            edtNmProfResTer->setText(r.nome_prof);
            edtCnsProfResTer->setText(r.cod_cns);
            edtemailProfResTer->setText(r.no_email);
            edtTelefoneProfResTer->setText(r.telefone);
            edtCHSProfResTer->setText(r.CargaHorariaTotal);
            edtCboProfResTer->setText(r.DescricaoCbo);
            // These four values have no edit of their own. IncluiResTerap writes them into the
            // record from the members, and it refuses the item if FProfIdResid or FCboResid is
            // empty.
            FProfIdResid = r.prof_id;
            FCboResid = r.cod_cbo;
            FIndVincResid = r.ind_vinc;
            FTpWuxResid = r.tp_wux_nao_wux;
            edtDtAtivResTerap->setText(r.dt_ativacao);
            edtDtDesatResTerap->setText(r.dt_desativacao);
            rdgSt_Parceria_Ong->DefineItemIndex(r.St_Parceria_Ong == QLatin1String("S")   ? 0
                                                : r.St_Parceria_Ong == QLatin1String("N") ? 1
                                                                                          : -1);
            edtNu_CNPJ_Ong_ResTer->setText(r.nu_cnpj_ong);
            edtNome_Ong_ResTer->setText(r.NomeOng);
        },
        [this](bool altera) {
            // Both names are taken before IncluiResTerap, which ends with LimpaCamposResidencia.
            // The rename follows only a stored alteration with a different name, so a refused one
            // never reaches the professionals.
            const QString antigo = FNomeResidenciaAntigo;
            const QString novo = edtNmRefResTer->text().trimmed();
            if (IncluiResTerap(altera) && novo != antigo)
                RenomeiaResidencia(antigo, novo);
        });
    if (emAlteracao)
        suigbDtDesat->setVisible(false);
}

void TfrmModBasico::btnExcluiResTerapClick()
{
    ExcluiItensMarcados(vstResidenciaTerapeutica);
    MarcaListaAlterada(vstResidenciaTerapeutica);
}

void TfrmModBasico::rdgSt_Parceria_OngExit()
{
    // The answer no, index 1, empties the partner data; otherwise IncluiResTerap would refuse the
    // leftover CNPJ. With no answer, -1, nothing is cleared.
    if (rdgSt_Parceria_Ong->ItemIndex() == 1) {
        edtNu_CNPJ_Ong_ResTer->clear();
        edtNome_Ong_ResTer->clear();
    }
}

void TfrmModBasico::btnPesqOng_ResTerExit()
{
    DefineFoco(btnIncluiResTerap);
}

// ---- Residence professionals ------------------------------------------------

bool TfrmModBasico::ItemUnicoProfResTerap(const TProfResTerap &registro)
{
    // The key is the pair of professional and residence name, so one professional may be in two
    // residences but not twice in the same one. The false is fixed because this list has no
    // alteration.
    bool unico = ItemUnico(vstProfResTerap, registro, false,
                           [](const TProfResTerap &p) { return QStringList{p.prof_id, p.nm_referencia}; });
    if (unico) {
        // A professional that cannot be read from the registry is refused
        // as well; the one read stays for the include.
        try {
            // Read only after the duplicate test has passed. Without dmConsultas, or when the
            // reading throws, the record is empty, and its empty prof_id turns into a refusal
            // below.
            FProfissionalResTerap =
                dmConsultas ? dmConsultas->CarregaProfissional(registro.prof_id, QString(), false, false) : TProfissional();
        } catch (...) {
            FProfissionalResTerap = TProfissional();
        }
        unico = !FProfissionalResTerap.prof_id.isEmpty();
    }
    if (!unico)
        Atencao(QStringLiteral("Profissional já cadastrado nessa residência terapêutica."));
    return unico;
}

bool TfrmModBasico::AdicionaNoProfResTerap(const TProfResTerap &registro, bool Altera)
{
    TArvoreItens *arvore = ArvoreItens(vstProfResTerap);
    if (arvore)
        arvore->BeginUpdate();
    const bool ok = AdicionaNo(vstProfResTerap, registro, Altera, true);
    if (arvore)
        arvore->EndUpdate();
    // Counted after the insertion has ended, and also when AdicionaNo returned false; the caller
    // still gets that result.
    ContaProfissionaisResidencia();
    return ok;
}

bool TfrmModBasico::IncluiProfResTerap()
{
    const QString nome = cmbResTerap->currentText();
    // The text must be exactly one of the combo's items and a professional must have been chosen.
    // Otherwise the include ends here without a message.
    if (cmbResTerap->findText(nome, Qt::MatchExactly) < 0 || FProfIdProfResTerap.isEmpty())
        return false;
    QString sequencia;
    bool achou = false;
    // The first match is enough because ItemUnicoResTerap keeps the names unique. achou is
    // separate from sequencia so that a residence with an empty sequence is not taken for a
    // missing one.
    for (const TResidenciaTerapeutica &r : RegistrosArvore<TResidenciaTerapeutica>(vstResidenciaTerapeutica))
        if (r.nm_referencia == nome) {
            sequencia = r.sq_residencia;
            achou = true;
            break;
        }
    if (!achou)
        return false;

    TProfResTerap p;
    p.unidade_id = FChaveAtual;
    p.sq_residencia = sequencia;
    p.nm_referencia = nome;
    p.nome_prof = edtNmProfResTerap->text();
    p.DescricaoCbo = edtCboProfResTerap->text();
    p.prof_id = FProfIdProfResTerap;
    p.cod_cbo = FCboProfResTerap;
    p.ind_vinc = FIndVincProfResTerap;
    p.tp_wux_nao_wux = FTpWuxProfResTerap;
    p.usuario = FUsuario;
    if (!ItemUnicoProfResTerap(p))
        return false;
    // These two can be filled only now, because ItemUnicoProfResTerap is what loads
    // FProfissionalResTerap.
    p.cpf_prof = FProfissionalResTerap.cpf_prof;
    p.cod_cns = FProfissionalResTerap.cod_cns;
    if (!AdicionaNoProfResTerap(p, false))
        return false;
    MarcaListaAlterada(vstProfResTerap);
    // The residences list is marked as well, although only the professionals list received a row.
    MarcaListaAlterada(vstResidenciaTerapeutica);
    LimpaCamposResidencia();
    for (QLineEdit *e : {edtCpfProfResTerap, edtNmProfResTerap, edtCboProfResTerap, edtCnsProfResTerap})
        e->clear();
    return true;
}

void TfrmModBasico::btnIncluiProfResTerapClick()
{
    InterrompeAlteracao();
    IncluiProfResTerap();
}

void TfrmModBasico::btnExcluiProfResTerapClick()
{
    ExcluiItensMarcados(vstProfResTerap);
    MarcaListaAlterada(vstProfResTerap);
    // An include is counted inside AdicionaNoProfResTerap; a removal does not pass through it, so
    // the count is refreshed here.
    ContaProfissionaisResidencia();
}
