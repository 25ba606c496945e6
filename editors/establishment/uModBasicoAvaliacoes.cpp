// The evaluations of the establishment (one per type, with the
// classifications of its type), the read-only list of the companies that
// manage or administer it by contract, and the add routine of the network
// incentives.
#include "uModBasico.h"

#include "uArvoreItens.h"
#include "uModBasicoListas.h"
#include "uValidacao.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// One evaluation per type.
QString ChaveAvaliacao(const TAvaliacao &r) { return r.co_avaliacao; }

// The text of a choice without its code: the items read "code-text", and
// the list shows the code, "-" and this text, as the load gives it.
QString TextoEscolha(const QString &item, const QString &codigo)
{
    const QString prefixo = codigo + QLatin1Char('-');
    return item.startsWith(prefixo) ? item.mid(prefixo.size()) : item.mid(2);
}

bool EhItem(const QComboBox *combo)
{
    return combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

} // namespace

bool TfrmModBasico::AdicionaNoAvaliacao(const TAvaliacao &registro, bool Altera)
{
    return AdicionaNo(vstAvaliacao, registro, Altera);
}

bool TfrmModBasico::ItemUnicoAvaliacao(const TAvaliacao &registro, bool Altera) const
{
    return ItemUnico(vstAvaliacao, registro, Altera, ChaveAvaliacao);
}

bool TfrmModBasico::AdicionaNoGerenteAdmContrato(const THistoricoContratos &registro)
{
    return AdicionaNo(vstGerente_Adm_Contratos, registro, false);
}

bool TfrmModBasico::AdicionaNoIncentivoRede(const TIncentivos &registro, bool Altera)
{
    return AdicionaNo(vstIncentivos_Redes, registro, Altera, true);
}

void TfrmModBasico::CarregaClassificacoesAvaliacao()
{
    FCodTipoAvaliacao = CodigoCombo(cmbCo_Avaliacao);
    if (!FCodTipoAvaliacao.isEmpty())
        CarregaComboCodigos(cmbCo_Classificacao, 1001900, FCodTipoAvaliacao);
}

void TfrmModBasico::cmbCo_AvaliacaoChange()
{
    {
        const QSignalBlocker b(cmbCo_Classificacao);
        cmbCo_Classificacao->clear();
        DefineCodigosCombo(cmbCo_Classificacao, {});
    }
    CarregaClassificacoesAvaliacao();
}

bool TfrmModBasico::IncluiAvaliacao(bool Altera)
{
    auto verifica = [this]() -> QString {
        // A typed text that is none of the combo's items has no code: it is
        // refused here, before a record without a code could be built.
        if (cmbCo_Avaliacao->currentText().trimmed().isEmpty())
            return QStringLiteral("Tipo de Avaliação não informado.");
        if (!EhItem(cmbCo_Avaliacao) || CodigoCombo(cmbCo_Avaliacao).isEmpty())
            return QStringLiteral("Tipo de Avaliação inválido.");
        if (cmbCo_Classificacao->currentText().trimmed().isEmpty())
            return QStringLiteral("Classificação/Nota da Avaliação não informada.");
        if (!EhItem(cmbCo_Classificacao) || CodigoCombo(cmbCo_Classificacao).isEmpty())
            return QStringLiteral("Classificação/Nota da Avaliação inválida.");
        const QString data = TextoEdit(edtDt_Avaliacao);
        if (DataVazia(data))
            return QStringLiteral("Data da Avaliação não informada.");
        if (!DataValida(data))
            return QStringLiteral("Data da Avaliação inválida.");
        if (QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy")) > QDate::currentDate())
            return QStringLiteral("Data da Avaliação não pode ser maior que a Data Atual.");
        return QString();
    };
    auto monta = [this]() {
        TAvaliacao r;
        r.co_avaliacao = CodigoCombo(cmbCo_Avaliacao);
        r.ds_avaliacao = TextoEscolha(cmbCo_Avaliacao->currentText(), r.co_avaliacao);
        r.co_classificacao = CodigoCombo(cmbCo_Classificacao);
        r.ds_classificacao = TextoEscolha(cmbCo_Classificacao->currentText(), r.co_classificacao);
        r.dt_avaliacao = TextoEdit(edtDt_Avaliacao);
        r.usuario = FUsuario;
        r.Inalterado = false;
        return r;
    };
    return IncluiItemLista<TAvaliacao>(*this, vstAvaliacao, Altera, verifica, monta, ChaveAvaliacao);
}

void TfrmModBasico::btnIncluiAvaliacaoClick()
{
    InterrompeAlteracao();
    IncluiAvaliacao(false);
}

void TfrmModBasico::btnAlteraAvaliacaoClick()
{
    AlteraItemLista<TAvaliacao>(
        *this, vstAvaliacao, 1001800,
        [this](const TAvaliacao &r) {
            {
                const QSignalBlocker b(cmbCo_Avaliacao);
                cmbCo_Avaliacao->setCurrentIndex(-1);
                PosicionaCombo(cmbCo_Avaliacao, r.co_avaliacao);
            }
            cmbCo_AvaliacaoChange();
            PosicionaCombo(cmbCo_Classificacao, r.co_classificacao);
            edtDt_Avaliacao->setText(r.dt_avaliacao);
        },
        [this](bool altera) { IncluiAvaliacao(altera); });
}

void TfrmModBasico::btnExcluiAvaliacaoClick()
{
    ExcluiItensMarcados(vstAvaliacao);
}
