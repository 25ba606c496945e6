/*
 * Prints one page per maintaining entity, followed by the list of establishments tied to it.
 * DefineOpcoesRl stores the filters, QuickRep1BeforePrint opens the query with them, and m_fonte
 * then fetches one record at a time into Mantenedora. That member is the shared state: the detail
 * band prints from it, and the sub-detail uses its cnpj_mant to read the establishments into
 * m_mantidos. The filters must therefore be set before the report starts.
 */
#include "uRlMantenedoras.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

using rl::TBandaRl;

TfrmRlMantenedoras::TfrmRlMantenedoras(QWidget *parent)
    : TfrmRlFicha(parent), m_fonte([this] {
          // Without the data module there is nothing to fetch, so the source answers that it has
          // no record instead of using a null pointer.
          if (!dmConsultas)
              return false;
          try {
              dmConsultas->ProximaMantenedoraRl(Mantenedora);
          } catch (const db::Error &e) {
              // A database error is reported and then treated like the end of the data, so the
              // exception does not leave this callback.
              InformaFalhaDados(QStringLiteral("uRlMantenedoras"), QStringLiteral("QuickRep1NeedData"), e.message());
              return false;
          }
          // An empty cnpj_mant marks the end of the records, which also means that a record
          // without this key stops the report.
          return !Mantenedora.cnpj_mant.isEmpty();
      })
{
    setObjectName(QStringLiteral("frmRlMantenedoras"));
    qrlTituloRelat().texto = QStringLiteral("Módulo Mantenedora");
    QuickRep1.fonte = &m_fonte;
    const qreal W = QuickRep1.larguraUtil();

    TBandaRl *b = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBand1"), 0);
    b->novaPagina = true;
    AdicionaRodapeAssinaturas();
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"Nome Empresarial", "qrdRSocial", W - 130}, {"Número", "qrdCnpj", 130}});
    // The last field takes what the fixed ones leave: 230 + 50 + 130 = 410, hence W - 410. A
    // change to one width has to be carried into that subtraction.
    y = Linha(b, y, {{"Logradouro", "qrdLogradouro", 230}, {"Número", "qrdNumero", 50},
                     {"Complemento", "qrdComplemento", 130}, {"Bairro", "qrdBairro", W - 410}});
    y = Linha(b, y, {{"CEP", "qrdCep", 70}, {"Nome do Município", "qrdNomeMun", 250}, {"Região de Saúde", "qrdReg", 90},
                     {"Telefone", "qrdTelefone", W - 410}});
    y = Linha(b, y, {{"Banco", "qrdBanco", 80}, {"Agência", "qrdAgencia", 80}, {"Conta-corrente", "qrdContaCC", 120}});
    // The band was created with height 0 because its height is only known once the rows are
    // stacked.
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        ++m_paginas;
        Limpa(band);
        const TMantenedora &m = Mantenedora;
        Poe(band, "qrdRSocial", m.r_social);
        Poe(band, "qrdCnpj", m.cnpj_mant);
        Poe(band, "qrdLogradouro", m.logradouro);
        Poe(band, "qrdNumero", m.numero);
        Poe(band, "qrdComplemento", m.complement);
        Poe(band, "qrdBairro", m.bairro);
        Poe(band, "qrdCep", m.cod_cep);
        Poe(band, "qrdNomeMun", m.NomeMunicipio);
        Poe(band, "qrdReg", m.reg);
        Poe(band, "qrdTelefone", m.telefone);
        Poe(band, "qrdBanco", m.cod_banco);
        Poe(band, "qrdAgencia", m.num_agenc);
        Poe(band, "qrdContaCC", m.conta_cc);
        return true;
    };

    TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand1"), 28);
    Secao(cab, 2, QStringLiteral("MANTIDOS"));
    Rotulo(cab, QStringLiteral("qrlNomeFanta"), QRectF(0, 16, 170, 11), QStringLiteral("Nome fantasia"), true);
    Rotulo(cab, QStringLiteral("qrlVolk"), QRectF(172, 16, 50, 11), QStringLiteral("VOLK"), true);
    Rotulo(cab, QStringLiteral("qrlEndereco"), QRectF(224, 16, 230, 11), QStringLiteral("Endereço"), true);
    Rotulo(cab, QStringLiteral("qrlTelefone"), QRectF(456, 16, W - 456, 11), QStringLiteral("Telefone"), true);
    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetMantidas"), 11);
    Valor(linha, QStringLiteral("qrdNomeFanta"), QRectF(0, 0, 170, 11));
    Valor(linha, QStringLiteral("qrdVolk"), QRectF(172, 0, 50, 11));
    Valor(linha, QStringLiteral("qrdEndereco"), QRectF(224, 0, 230, 11));
    Valor(linha, QStringLiteral("qrdTelefone"), QRectF(456, 0, W - 456, 11));
    SubDetalhe(
        b, cab, linha, nullptr,
        [this] {
            // Every establishment of the maintainer, deactivated ones too,
            // read whole before its lines print.
            m_mantidos.clear();
            QList<int> r;
            try {
                if (dmConsultas->AbreRlEstabelecimentosMantenedora(Mantenedora.cnpj_mant))
                    for (;;) {
                        const TEstabelecimento e = dmConsultas->CarregaEstabelecimento(1003000, false);
                        // As with the maintainers, a record with an empty key ends the reading.
                        if (e.unidade_id.isEmpty())
                            break;
                        // The index is taken before the append, so it is the position the record
                        // is about to get: 0 for the first, 1 for the second.
                        r << m_mantidos.size();
                        m_mantidos << e;
                    }
            } catch (const db::Error &e) {
                // The indexes gathered before the error are still returned, so the establishments
                // already read get their lines.
                InformaFalhaDados(QStringLiteral("uRlMantenedoras"), QStringLiteral("QRSubDetMantidasNeedData"),
                                  e.message());
            }
            return r;
        },
        [this](TBandaRl &l, int k) {
            // k is one of the indexes returned above, valid because m_mantidos is refilled only
            // when the list of indexes is rebuilt with it.
            const TEstabelecimento &e = m_mantidos[k];
            Poe(l, "qrdNomeFanta", e.nome_fanta);
            Poe(l, "qrdVolk", e.volk);
            Poe(l, "qrdEndereco", e.logradouro + QStringLiteral("  ") + e.numero + QStringLiteral("  ") + e.bairro);
            Poe(l, "qrdTelefone", e.telefone);
        });
}

void TfrmRlMantenedoras::DefineOpcoesRl(const QString &CnpjMant, const QString &Unidade, const QString &Municipio,
                                        const QString &Texto)
{
    m_cnpjMant = CnpjMant;
    m_unidade = Unidade;
    m_municipio = Municipio;
    // The caption names one filter only, with the maintainer before the establishment and the
    // establishment before the municipality. The query still receives all three values.
    if (!CnpjMant.isEmpty())
        qrlInfoAdicional().texto = QStringLiteral("Mantenedora : ") + Texto;
    else if (!Unidade.isEmpty())
        qrlInfoAdicional().texto = QStringLiteral("Estab : ") + Texto;
    else if (!Municipio.isEmpty())
        qrlInfoAdicional().texto = QStringLiteral("Município : ") + Texto;
    else
        qrlInfoAdicional().texto.clear();
}

void TfrmRlMantenedoras::QuickRep1BeforePrint(bool &PrintReport)
{
    m_paginas = 0;
    // Clears the record left by an earlier run, so that a second print does not start with old
    // data.
    Mantenedora = TMantenedora();
    PrintReport = Abre("uRlMantenedoras", [this] {
        return dmConsultas->AbreRlMantenedoras(m_cnpjMant, m_unidade, true, m_municipio);
    });
    // The call names TfrmRlPadrao and not the direct base TfrmRlFicha. It comes after Abre, so it
    // receives the outcome of opening the query.
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
