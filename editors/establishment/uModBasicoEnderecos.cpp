// The complementary addresses of the establishment: further addresses at
// which it works, taken out of use by a deactivation date rather than
// deleted, and the list of the specialised services tied to each.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uDmConsultas.h"
#include "uFormularios.h"
#include "uModBasicoListas.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// A whole number as typed (telephone parts).
bool Inteiro(const QString &texto)
{
    // The number itself is dropped, because 0 would mean both a typed zero and a failure. "0800"
    // passes, while "12-34" and an empty text fail, so callers test for empty first.
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

QDate Data(const QString &texto)
{
    // A text that does not fit the pattern, or a day such as 31/02/2020, gives an invalid QDate
    // and no error. The callers therefore ask DataValida before they compare dates.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// The date edits read "  /  /    " when empty.
QString TextoData(const QLineEdit *e)
{
    // Turns the blank mask into a truly empty string, so the isEmpty() tests and the stored record
    // both see "no date".
    return DataVazia(e->text()) ? QString() : e->text();
}

} // namespace

// Checks the entry area, builds a record from it and puts it in the list. A refusal returns false
// and leaves the entry as typed for correction; success clears it. With Altera the record keeps
// the code in FCodEndComp, which the alter handler must have set before; otherwise a new code is
// chosen.
bool TfrmModBasico::IncluiEnderecoComp(bool Altera)
{
    bool ok = true;
    // The first failure of the checks shows its box and stops the later
    // ones; the two marked checks run all the same.
    auto falha = [&](const QString &texto, QWidget *foco = nullptr) {
        Atencao(texto);
        if (foco)
            DefineFoco(foco);
        ok = false;
    };

    const QString identificacao = edtIdentificacao_EndComp->text();
    if (identificacao.trimmed().isEmpty())
        falha(QStringLiteral("Identificação do Endereço Complementar não informada."), edtIdentificacao_EndComp);
    // Asked only for a new address: an altered one is still in the list and would find its own
    // identification. ItemUnicoEndComp, further down, covers both cases.
    if (ok && !Altera && ExisteIdentificacaoEndComp(identificacao.trimmed()))
        falha(QStringLiteral("Já existe um Endereço Complementar cadastrado com essa identificação. Favor informar "
                             "outra identificação."),
              edtIdentificacao_EndComp);
    // The combo accepts typed text, so a type that is not among its entries gives -1 and is
    // refused. A blank type is allowed.
    if (ok && !cmbTpLogradouro->currentText().trimmed().isEmpty() &&
        cmbTpLogradouro->findText(cmbTpLogradouro->currentText(), Qt::MatchExactly) < 0)
        falha(QStringLiteral("Tipo de logradouro inválido."));
    if (ok && edtLogradouro_EndComp->text().trimmed().isEmpty())
        falha(QStringLiteral("Logradouro não informado."));
    if (ok && edtNumero_EndComp->text().trimmed().isEmpty())
        falha(QStringLiteral("Número do Logradouro não informado."));
    if (ok && edtBairro_EndComp->text().trimmed().isEmpty())
        falha(QStringLiteral("Bairro não informado."));
    // Read outside the block because the CEP lookup needs it too. It must equal the
    // establishment's own municipality before its name is looked up, so a different code never
    // reaches the query.
    const QString municipio = edtCodMun_EndComp->text().trimmed();
    if (ok) {
        if (municipio.isEmpty()) {
            falha(QStringLiteral("Município não informado."));
        } else if (municipio != edtCdMun->text().trimmed()) {
            falha(QStringLiteral("O Município do Endereço Complementar não pode ser diferente do Município do "
                                 "Estabelecimento."));
        } else {
            QString nome;
            if (dmConsultas)
                dmConsultas->BuscaNomeMunicipio(municipio, nome);
            edtNm_mun_EndComp->setText(nome);
            if (nome.isEmpty())
                falha(QStringLiteral("Município inválido."));
        }
    }
    if (ok) {
        if (edtCep_EndComp->text().trimmed().isEmpty()) {
            falha(QStringLiteral("CEP não informado."));
        } else {
            // Filled by the lookup only; without dmConsultas it stays empty and the CEP is
            // refused.
            QString encontrado;
            if (dmConsultas)
                dmConsultas->BuscaMunicipioPorCep(edtCep_EndComp->text(), municipio, encontrado, false, QString());
            if (encontrado.isEmpty())
                falha(QStringLiteral("CEP inválido ou incompatível com o município informado."));
        }
    }
    // Blank telephone and fax parts are allowed; what is typed must be a
    // whole number, and a DDD asks for its number.
    const QString dddTel = edtDDDTel_EndComp->text().trimmed(), telefone = edtNu_Telefone_EndComp->text().trimmed();
    const QString dddFax = edtDDDFax_EndComp->text().trimmed(), fax = edtNu_Fax_EndComp->text().trimmed();
    if (ok && !dddTel.isEmpty() && !Inteiro(dddTel))
        falha(QStringLiteral("DDD do telefone inválido."));
    if (ok && !telefone.isEmpty() && !Inteiro(telefone))
        falha(QStringLiteral("Telefone inválido."));
    // No test of ok here or in the fax twin below: with a blank identification and DDD "61"
    // without a telephone, the user gets two boxes, one for each failure.
    if (!dddTel.isEmpty() && telefone.isEmpty())
        falha(QStringLiteral("Você deve informar também o telefone."));
    if (ok && !dddFax.isEmpty() && !Inteiro(dddFax))
        falha(QStringLiteral("DDD do Fax inválido."));
    if (ok && !fax.isEmpty() && !Inteiro(fax))
        falha(QStringLiteral("Fax inválido."));
    if (!dddFax.isEmpty() && fax.isEmpty())
        falha(QStringLiteral("Você deve informar também o Fax."));

    const QString ativacao = TextoData(edtDtAtivacao_EndComp);
    const QString desativacao = TextoData(edtDtDesativacao_EndComp);
    const QDate hoje = QDate::currentDate();
    // The order matters: the text is compared as a date only after DataValida has accepted it. The
    // comparison is strict, so an activation dated today passes.
    if (ok) {
        if (ativacao.isEmpty())
            falha(QStringLiteral("Data de Ativação do Endereço Complementar não informada."));
        else if (!DataValida(ativacao))
            falha(QStringLiteral("Data de Ativação inválida."));
        else if (Data(ativacao) > hoje)
            falha(QStringLiteral("Data de ativação não pode ser maior que a Data Atual."));
    }
    // A blank deactivation date means the address stays in use and skips these checks.
    // Deactivating on the day of activation is allowed, since only an earlier day is refused.
    if (ok && !desativacao.isEmpty()) {
        if (!DataValida(desativacao))
            falha(QStringLiteral("Data de Desativação inválida."));
        else if (Data(desativacao) > hoje)
            falha(QStringLiteral("Data de Desativação não pode ser maior que a Data Atual."));
        else if (!Data(ativacao).isValid() || !Data(desativacao).isValid())
            ok = false;
        else if (Data(ativacao) > Data(desativacao))
            falha(QStringLiteral("Data de desativação não pode ser menor que a data de ativação."));
    }
    // An address in use stays active.
    if (ok && !desativacao.isEmpty()) {
        // Both questions go by the code of the address being altered, not by its typed
        // identification. The second needs dmConsultas and is skipped without it.
        if (EnderecoCompTemServicos(FCodEndComp))
            falha(QStringLiteral("Esse endereço complementar não pode ser desativado pois existe(m) serviço(s) "
                                 "especializado(s) associado(s) a ele."),
                  edtDtDesativacao_EndComp);
        else if (dmConsultas && dmConsultas->EnderecoComplementarEmUso(FChaveAtual, FCodEndComp))
            falha(QStringLiteral("Esse endereço complementar não pode ser desativado pois está vinculado a unidade de "
                                 "apoio (Cadastro de Equipes / Aba Apoio a População Ribeirinha."),
                  edtDtDesativacao_EndComp);
    }
    if (!ok)
        return false;

    TEnderecoComplementar r;
    if (Altera) {
        // The code must not change on an alter: the specialised services point to their address
        // through Cod_EndCompl.
        r.Cod_EndCompl = FCodEndComp;
    } else {
        // The count plus one, raised while that code is taken.
        int codigo = ArvoreItens(vstEnderecoComplementar)->RootNodeCount() + 1;
        // With codes "1", "2" and "4" in the list the search starts at 4, finds it taken and
        // settles on "5". The gap at 3 is not filled.
        while (ExisteCodEndComp(QString::number(codigo)))
            ++codigo;
        r.Cod_EndCompl = QString::number(codigo);
    }
    r.identificacao = identificacao;
    r.cd_tp_logr = CodigoCombo(cmbTpLogradouro);
    r.logradouro = edtLogradouro_EndComp->text();
    r.complemento = edtComplemento_EndComp->text();
    r.numero = edtNumero_EndComp->text();
    r.bairro = edtBairro_EndComp->text();
    r.cod_mun = edtCodMun_EndComp->text();
    r.cod_cep = edtCep_EndComp->text();
    r.ddd_tel = edtDDDTel_EndComp->text();
    r.telefone = edtNu_Telefone_EndComp->text();
    r.ddd_fax = edtDDDFax_EndComp->text();
    r.fax = edtNu_Fax_EndComp->text();
    r.e_mail = edtemail_EndComp->text();
    r.dt_ativacao = ativacao;
    r.dt_desativacao = desativacao;
    r.usuario = FUsuario;
    // Marks the row as not loaded from the database. For an alter, AdicionaNoEndComp puts back the
    // mark of the row being replaced.
    r.Inalterado = false;
    // The last refusal comes before anything is stored, so the list, the combo and the entry are
    // all still as they were.
    if (!ItemUnicoEndComp(r, Altera)) {
        Atencao(QStringLiteral("Dados já cadastrados."));
        return false;
    }
    AdicionaNoEndComp(r, Altera);
    // A plain alter adds nothing to the combo; a new or reactivated address does. The flag is
    // lowered here so that the next alter is not taken for a reactivation.
    if (!Altera || FReativandoEndComp) {
        FReativandoEndComp = false;
        cmbEnderecoComp->addItem(r.Cod_EndCompl + u'-' + r.identificacao);
        // Text and code are both appended at the end, so each code keeps the position of its text,
        // such as "5-Anexo" with "5".
        QStringList codigos = CodigosCombo(cmbEnderecoComp);
        codigos << r.Cod_EndCompl;
        DefineCodigosCombo(cmbEnderecoComp, codigos);
    }
    MarcaListaAlterada(vstEnderecoComplementar);
    // Comes last because it empties the entry fields and FCodEndComp, from which the record was
    // built.
    LimpaCamposEndComp();
    return true;
}

bool TfrmModBasico::ExisteCodEndComp(const QString &Codigo) const
{
    // Deactivated addresses stay in the list and count as well, so their codes are not given to a
    // new address.
    for (const TEnderecoComplementar &e : RegistrosArvore<TEnderecoComplementar>(vstEnderecoComplementar))
        if (e.Cod_EndCompl == Codigo)
            return true;
    return false;
}

bool TfrmModBasico::ItemUnicoEndComp(const TEnderecoComplementar &Registro, bool Altera)
{
    // The identification alone decides: two addresses may share a street or a CEP, but not a name.
    return ItemUnico(vstEnderecoComplementar, Registro, Altera,
                     [](const TEnderecoComplementar &r) { return QStringList{r.identificacao}; });
}

void TfrmModBasico::AdicionaNoEndComp(const TEnderecoComplementar &Registro, bool Altera)
{
    // A copy, because the caller's record is const and the loaded mark may have to be changed.
    TEnderecoComplementar r = Registro;
    if (Altera) {
        // An altered address keeps its loaded mark: it is never deleted, so
        // the mark only tells where it came from.
        int marcados = 0;
        // The checked row is the one being altered, and its mark must be read before AdicionaNo
        // replaces it. The count is a required output that is not used here. Without a checked row
        // the mark stays false.
        const int no = UltimoNoMarcado(vstEnderecoComplementar, marcados);
        if (no != NoNenhum)
            r.Inalterado = RegistroNo<TEnderecoComplementar>(vstEnderecoComplementar, no).Inalterado;
    }
    AdicionaNo(vstEnderecoComplementar, r, Altera);
}

// Returns the entry to the state for a new address. The alter in progress is ended first, and the
// empty FCodEndComp no longer ties the entry to a listed address.
void TfrmModBasico::LimpaCamposEndComp()
{
    InterrompeAlteracao();
    DefineModoAlteracao(0);
    FCodEndComp.clear();
    for (QLineEdit *e : {edtIdentificacao_EndComp, edtLogradouro_EndComp, edtNumero_EndComp, edtComplemento_EndComp,
                         edtBairro_EndComp, edtCodMun_EndComp, edtNm_mun_EndComp, edtUF_EndComp, edtCep_EndComp,
                         edtDDDTel_EndComp, edtNu_Telefone_EndComp, edtDDDFax_EndComp, edtNu_Fax_EndComp,
                         edtemail_EndComp, edtDtAtivacao_EndComp, edtDtDesativacao_EndComp})
        e->clear();
    // If the index is already -1, setting it again leaves typed text in place, so the edit text is
    // emptied separately.
    cmbTpLogradouro->setCurrentIndex(-1);
    cmbTpLogradouro->setEditText(QString());
    btnReativarEndereco->setVisible(false);
    // A deactivated address left its panels disabled: the next address is
    // typed into an open entry.
    pnlEndCompl_Dados->setEnabled(true);
    pnlEndCompl_Datas->setEnabled(true);
}

void TfrmModBasico::btnIncluiEndCompClick()
{
    // An alter begun earlier is dropped first, so the entry is taken as a new address. The result
    // is not needed: the routine has already shown its box or cleared the entry.
    InterrompeAlteracao();
    IncluiEnderecoComp(false);
}

void TfrmModBasico::btnAlteraEndCompClick()
{
    // The first function loads the record into the entry and returns false to give up; the second
    // stores the entry. FCodEndComp, set by the first, tells the second which address is being
    // altered.
    AlteraItemListaSe<TEnderecoComplementar>(
        *this, vstEnderecoComplementar, 1001460,
        [this](const TEnderecoComplementar &r) {
            if (DataVazia(r.dt_desativacao)) {
                pnlEndCompl_Dados->setEnabled(true);
                pnlEndCompl_Datas->setEnabled(true);
                btnReativarEndereco->setVisible(false);
            } else {
                // Any answer other than 1 leaves before a field is written, so the entry keeps its
                // contents.
                if (MensagemPadrao(4, QStringLiteral("ATENÇÃO : \rEsse endereço está desativado, não poderá ser "
                                                     "alterado enquanto não for reativado. Deseja reativar o "
                                                     "endereço ?")) != 1)
                    return false;
                // A deactivated address is shown locked, and the reactivation button is the way
                // on. That button later opens the dates panel only.
                pnlEndCompl_Dados->setEnabled(false);
                pnlEndCompl_Datas->setEnabled(false);
                btnReativarEndereco->setVisible(true);
            }
            gpbDtDesat_EndComp->setVisible(true);
            FCodEndComp = r.Cod_EndCompl;
            edtIdentificacao_EndComp->setText(r.identificacao);
            // Emptied before positioning, so the type of the previous address cannot remain when
            // the stored code has no entry.
            cmbTpLogradouro->setCurrentIndex(-1);
            cmbTpLogradouro->setEditText(QString());
            PosicionaCombo(cmbTpLogradouro, r.cd_tp_logr);
            edtLogradouro_EndComp->setText(r.logradouro);
            edtNumero_EndComp->setText(r.numero);
            edtComplemento_EndComp->setText(r.complemento);
            edtBairro_EndComp->setText(r.bairro);
            edtCodMun_EndComp->setText(r.cod_mun);
            // Both start empty, so without dmConsultas the name and state fields are blanked
            // instead of keeping those of another address.
            QString nome, uf;
            if (dmConsultas) {
                dmConsultas->BuscaNomeMunicipio(r.cod_mun, nome);
                dmConsultas->BuscaUfMunicipio(r.cod_mun, uf);
            }
            edtNm_mun_EndComp->setText(nome);
            edtUF_EndComp->setText(uf);
            edtCep_EndComp->setText(r.cod_cep);
            edtDDDTel_EndComp->setText(r.ddd_tel);
            edtNu_Telefone_EndComp->setText(r.telefone);
            edtDDDFax_EndComp->setText(r.ddd_fax);
            edtNu_Fax_EndComp->setText(r.fax);
            edtemail_EndComp->setText(r.e_mail);
            edtDtAtivacao_EndComp->setText(r.dt_ativacao);
            edtDtDesativacao_EndComp->setText(r.dt_desativacao);
            DefineFoco(edtIdentificacao_EndComp);
            return true;
        },
        [this](bool altera) {
            // After a refusal the deactivation group stays visible, so the user can still correct
            // that date.
            if (IncluiEnderecoComp(altera))
                gpbDtDesat_EndComp->setVisible(false);
        });
}

void TfrmModBasico::btnReativarEnderecoClick()
{
    // Lowered before the question, so a refusal also cancels a reactivation confirmed earlier but
    // not stored.
    FReativandoEndComp = false;
    if (MensagemPadrao(4, QStringLiteral("Confirma reativação do endereço ? ")) != 1)
        return;
    FReativandoEndComp = true;
    // The blank deactivation date is what puts the address back in use, and the blank activation
    // date makes IncluiEnderecoComp refuse the entry until a new one is typed.
    edtDtAtivacao_EndComp->clear();
    edtDtDesativacao_EndComp->clear();
    Atencao(QStringLiteral("Você deve informar a data de ativação para reativar a equipe."));
    pnlEndCompl_Datas->setEnabled(true);
    btnReativarEndereco->setVisible(false);
    gpbDtDesat_EndComp->setVisible(false);
    DefineFoco(edtDtAtivacao_EndComp);
}

// Copies to the second list the services tied to a complementary address. It appends without
// emptying that list, so a caller that rebuilds it must empty it first.
void TfrmModBasico::MontaServicosEnderecoComp()
{
    for (const TSrvEspecializado &s : RegistrosArvore<TSrvEspecializado>(vstSrvEsp)) {
        const QString codigo = s.Cod_EndCompl.trimmed();
        // The main address ("0") and no address ("999") are not listed.
        if (codigo.isEmpty() || codigo == QLatin1String("0") || codigo == QLatin1String("999"))
            continue;
        // Only the fields copied below are filled; the rest of the service record keeps its
        // defaults.
        TSrvEspecializado r;
        r.codservico = s.codservico;
        r.cod_caract = s.cod_caract;
        r.DescricaoServico = s.DescricaoServico.trimmed();
        r.DescricaoClassificacao = s.DescricaoClassificacao;
        r.Cod_EndCompl = s.Cod_EndCompl;
        r.IdentificacaoEndCompl = s.IdentificacaoEndCompl;
        AdicionaNoEndCompXServico(r);
    }
}

void TfrmModBasico::AdicionaNoEndCompXServico(const TSrvEspecializado &Registro)
{
    AdicionaNo(vstEnderecoCompXServico, Registro, false);
}
