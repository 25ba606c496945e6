/*
 * Prints a single block with the name, address and telephones of one administration company.
 * DefineOpcoesRl stores the keys, QuickRep1BeforePrint checks that there is something to print and
 * resets the state, and the source m_fonte then loads Contrato once for the band to copy into its
 * boxes. The m_lido flag links the last two steps: it is cleared before a print and set on the
 * first read.
 */
#include "uRlAdmContrato.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"
#include "uDmMain.h"

using rl::TBandaRl;

// The source answers true at most once per print. m_lido is set before the read, so a failed read
// is reported once and not tried again; returning false then leaves the block out.
TfrmRlAdmContratos::TfrmRlAdmContratos(QWidget *parent)
    : TfrmRlFicha(parent), m_fonte([this] {
          // One company block, however many rows the company has.
          if (m_lido || !dmConsultas)
              return false;
          m_lido = true;
          try {
              dmConsultas->BuscaAdmContrato(m_cnpj, Contrato);
          } catch (const db::Error &e) {
              InformaFalhaDados(QStringLiteral("uRlAdmContrato"), QStringLiteral("QuickRep1NeedData"), e.message());
              return false;
          }
          return true;
      })
{
    setObjectName(QStringLiteral("frmRlAdmContratos"));
    qrlTituloRelat().texto = QStringLiteral("Módulo Adm de Contratos");
    QuickRep1.fonte = &m_fonte;
    const qreal W = QuickRep1.larguraUtil();
    TBandaRl *b = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBand1"), 0);
    QRBand1 = b;
    AdicionaRodapeAssinaturas();
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    // The widths in a row add up to W, here W - 130 plus 130, so a changed width must be taken
    // from a neighbour.
    y = Linha(b, y, {{"Nome Empresarial", "qrdNomeEmpresarial", W - 130}, {"CNPJ", "qrdCnpj", 130}});
    y = Linha(b, y, {{"Logradouro", "qrdLogradouro", W - 250}, {"Número", "qrdNumero", 60}, {"Bairro", "qrdBairro", 190}});
    y = Linha(b, y, {{"DDD", "qrdDddTel", 40}, {"Telefone", "qrdTelefone", 100}, {"DDD", "qrdDddFax", 40},
                     {"Fax", "qrdFax", 100}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        LimpaCampos();
        const TContratosAdm &c = Contrato;
        Poe(band, "qrdNomeEmpresarial", c.no_empresarial);
        Poe(band, "qrdCnpj", c.nu_cnpj_adm);
        Poe(band, "qrdLogradouro", c.no_logradouro);
        Poe(band, "qrdNumero", c.nu_logradouro);
        Poe(band, "qrdBairro", c.no_bairro);
        Poe(band, "qrdDddTel", c.co_ddd_tel);
        Poe(band, "qrdTelefone", c.nu_telefone);
        Poe(band, "qrdDddFax", c.co_ddd_fax);
        Poe(band, "qrdFax", c.nu_fax);
        return true;
    };
}

// Needs QRBand1, which the constructor sets as soon as the band exists. It empties five of the
// nine boxes; the band's callback writes all nine right after calling it.
void TfrmRlAdmContratos::LimpaCampos()
{
    for (const char *nome : {"qrdNomeEmpresarial", "qrdLogradouro", "qrdNumero", "qrdBairro", "qrdTelefone"})
        Poe(*QRBand1, nome, QString());
}

void TfrmRlAdmContratos::DefineOpcoesRl(const QString &CnpjAdm, const QString &, const QString &Municipio,
                                        const QString &Info)
{
    m_cnpj = CnpjAdm;
    m_municipio = Municipio;
    qrlInfoAdicional().texto = Info;
}

void TfrmRlAdmContratos::QuickRep1BeforePrint(bool &PrintReport)
{
    // Resetting both lets the same form print again, for instance with another CNPJ; with m_lido
    // still true the source would end at once.
    Contrato = TContratosAdm();
    m_lido = false;
    PrintReport = Abre("uRlAdmContrato", [this] {
        const bool tem = dmConsultas->AbreRlAdmContrato(m_cnpj, true, m_municipio);
        // The rows only tell whether there is a company to print; its
        // block is read by its key.
        if (tem) {
            dmConsultas->qryConsultaRlMain.close();
            if (dmMain)
                dmMain->ReiniciaConsulta(false);
        }
        return tem;
    });
    // The base step runs last because it receives the answer that Abre gave.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
