/*
 * Builds the common layout of the service sheets from tables supplied by a derived class. Monta
 * runs once, creating the bands and naming the fields by position; the functions it attaches run
 * for each establishment printed and find the fields again by the same names. TemServico governs
 * all service data: where it is unset or answers false, boxes and persons stay blank and no
 * referenced service is listed.
 */
#include "uRlServicoTratamento.h"

using rl::TBandaRl;

TfrmRlServicoTratamento::TfrmRlServicoTratamento(const QString &titulo, int modulo, const char *unidade, QWidget *parent)
    : TfrmRlModulo(titulo, modulo, unidade, parent)
{
}

// Called once, from the derived constructor. The tables are copied into the print functions
// because the references passed in are gone by the time anything prints.
void TfrmRlServicoTratamento::Monta(const QString &caracterizacao, const std::vector<TCaixaServico> &caixas,
                               const QString &tituloReferencia, const std::vector<TResponsavel> &responsaveis,
                               std::function<const QList<TSrvReferenciado> &(const TEstabelecimento &)> referenciados)
{
    const qreal W = QuickRep1.larguraUtil();
    TBandaRl *b = QRBand1;
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia do Estabelecimento", "qrdNomeFanta", W - 80}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        Poe(band, "qrdVolk", Estabelecimento.volk);
        Poe(band, "qrdNomeFanta", Estabelecimento.nome_fanta);
        return true;
    };

    // The characterisation: the boxes of each group four to a row.
    TBandaRl *carac = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRStringsBand1"), 0);
    y = Secao(carac, 2, caracterizacao);
    const qreal col = W / 4;
    // k is the position within the current group and decides column and row; n runs across all
    // groups and numbers the fields, so it equals the box's index in caixas.
    int k = 0, n = 0;
    for (const TCaixaServico &c : caixas) {
        // Tests the first character, so grupo must be a valid string, never null. In a group of
        // six boxes, the fifth (k = 4) moves down 22 and the next heading another 22. A group of
        // exactly four moves down once, by the heading's branch alone.
        if (*c.grupo) {
            // A group starts on a row of its own, below the last row of boxes.
            if (k)
                y += 22;
            k = 0;
            Rotulo(carac, QStringLiteral("qrlGrupo%1").arg(n), QRectF(0, y, W, 10), QString::fromUtf8(c.grupo), true);
            y += 11;
        } else if (k && k % 4 == 0) {
            y += 22;
        }
        const QString nome = QStringLiteral("qrdCaixa%1").arg(n);
        Rotulo(carac, QStringLiteral("qrlCaixa%1").arg(n), QRectF((k % 4) * col, y, col - 4, 8), QString::fromUtf8(c.rotulo));
        // Caption 8 and box 12 make 20, which leaves 2 free in the row step of 22.
        Valor(carac, nome, QRectF((k % 4) * col, y + 8, col - 40, 12)).moldura = true;
        ++k;
        ++n;
    }
    // Closes the last row, which the loop leaves open whether it is full or not.
    y += 22;
    Rotulo(carac, QStringLiteral("qrlReferencia"), QRectF(0, y + 2, W, 11), tituloReferencia, true);
    carac->altura = y + 14;
    carac->AntesImprimir = [this, caixas](TBandaRl &band) {
        // Clearing comes first, so an establishment without the service does not show the values
        // of the one before.
        Limpa(band);
        if (TemServico && TemServico(Estabelecimento))
            for (size_t i = 0; i < caixas.size(); ++i)
                Poe(band, QStringLiteral("qrdCaixa%1").arg(i).toLatin1().constData(), caixas[i].valor(Estabelecimento));
        return true;
    };

    TBandaRl *linha = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetailSrvRef"), 11);
    Valor(linha, QStringLiteral("qrdServico"), QRectF(0, 0, 150, 11));
    Valor(linha, QStringLiteral("qrdRSocial"), QRectF(152, 0, 170, 11));
    Valor(linha, QStringLiteral("qrdCnpj"), QRectF(324, 0, 80, 11));
    Valor(linha, QStringLiteral("qrdCodMun"), QRectF(406, 0, 40, 11));
    Valor(linha, QStringLiteral("qrdNomeMun"), QRectF(448, 0, W - 448, 11));

    TBandaRl *form = QuickRep1.AdicionaBanda(TBandaRl::RodapeSubDetalhe, QStringLiteral("QRStringsBand2"), 0);
    y = Secao(form, 4, QStringLiteral("Formalização"));
    for (size_t i = 0; i < responsaveis.size(); ++i) {
        // The same two names are rebuilt when the band prints, so the patterns must stay alike in
        // both places.
        const QString n1 = QStringLiteral("qrdNome%1").arg(i), n2 = QStringLiteral("qrdCpf%1").arg(i);
        Rotulo(form, QStringLiteral("qrlNome%1").arg(i), QRectF(0, y, 400, 8), QString::fromUtf8(responsaveis[i].rotulo));
        Valor(form, n1, QRectF(0, y + 8, 400, 12)).moldura = true;
        Rotulo(form, QStringLiteral("qrlCpf%1").arg(i), QRectF(410, y, 100, 8), QStringLiteral("CPF"));
        Valor(form, n2, QRectF(410, y + 8, 100, 12)).moldura = true;
        y += 22;
    }
    form->altura = y + 2;
    form->AntesImprimir = [this, responsaveis](TBandaRl &band) {
        Limpa(band);
        if (TemServico && TemServico(Estabelecimento))
            for (size_t i = 0; i < responsaveis.size(); ++i) {
                Poe(band, QStringLiteral("qrdNome%1").arg(i).toLatin1().constData(), responsaveis[i].nome(Estabelecimento));
                Poe(band, QStringLiteral("qrdCpf%1").arg(i).toLatin1().constData(), responsaveis[i].cpf(Estabelecimento));
            }
        return true;
    };

    // Ties the parts together under the establishment: characterisation as header, one line per
    // referenced service, responsible persons as footer. The first function gives the rows to
    // print, the second fills the line for one of them.
    SubDetalhe(
        QRBand1, carac, linha, form,
        [this, referenciados] {
            QList<int> r;
            // A referenced service prints only under an existing service row.
            if (TemServico && TemServico(Estabelecimento))
                for (int k = 0; k < referenciados(Estabelecimento).size(); ++k)
                    r << k;
            return r;
        },
        [this, referenciados](TBandaRl &l, int k) {
            // k comes from the list built just above for the same establishment, so it is within
            // range.
            const TSrvReferenciado &s = referenciados(Estabelecimento)[k];
            Poe(l, "qrdServico", s.DescricaoServico);
            Poe(l, "qrdRSocial", s.r_social);
            Poe(l, "qrdCnpj", s.cnpj);
            Poe(l, "qrdCodMun", s.cod_mun);
            Poe(l, "qrdNomeMun", s.nome_mun);
        });
}
