/*
 * Prints one block per health team, with its identification, area, population and dates, followed
 * by its professionals. QuickRep1BeforePrint loads the chosen teams into m_equipes before anything
 * prints, and the source m_fonte moves through them by m_indice, copying the current one to
 * Equipe. The detail band and the member rows both read Equipe, so they stay on the same team.
 * DefineOpcoesRl must have set the keys before the print starts.
 */
#include "uRlEquipes.h"

#include "FbDatabase.h"
#include "uDmConsultas.h"

using rl::TBandaRl;

TfrmRlEquipes::TfrmRlEquipes(QWidget *parent)
    : TfrmRlFicha(parent), m_fonte([this] {
          // The index is raised before use, so it has to start at -1. With two teams the calls
          // give 0 and 1, and the third finds 2 >= 2, empties Equipe and ends the report.
          if (++m_indice >= m_equipes.size()) {
              Equipe = TEquipe();
              return false;
          }
          Equipe = m_equipes[m_indice];
          return true;
      })
{
    setObjectName(QStringLiteral("frmRlEquipes"));
    qrlTituloRelat().texto = QStringLiteral("Equipes");
    QuickRep1.fonte = &m_fonte;
    const qreal W = QuickRep1.larguraUtil();

    // The band starts with height 0 and gets its real height once y has passed all the rows below,
    // so a row added here needs no other change.
    TBandaRl *b = QuickRep1.AdicionaBanda(TBandaRl::Detalhe, QStringLiteral("QRBand1"), 0);
    AdicionaRodapeAssinaturas();
    qreal y = Secao(b, 0, QStringLiteral("IDENTIFICAÇÃO"));
    Rotulo(b, QStringLiteral("qrlEstabelecimento"), QRectF(0, y, W, 9), QStringLiteral("Estabelecimento"), true);
    y += 10;
    y = Linha(b, y, {{"VOLK", "qrdVolk", 80}, {"Nome Fantasia", "qrdNomeFanta", W - 80}});
    y = Linha(b, y, {{"Tipo", "qrdTipo", W - 160}, {"Identificador Nacional (INE)", "qrdIne", 160}});
    if (rl::TCampoRl *ine = b->AchaCampo(QStringLiteral("qrdIne"))) {
        ine->negrito = true;
        ine->alinhamento = Qt::AlignCenter;
    }
    y = Linha(b, y, {{"Nome", "qrdNome", W}});
    Rotulo(b, QStringLiteral("qrlAreaEquipe"), QRectF(0, y, W, 9), QStringLiteral("Área / Equipe"), true);
    y += 10;
    y = Linha(b, y, {{"Código e Nome da Área/Equipe", "qrdCodArea", 60}, {"", "qrdNomeArea", W - 60}});
    // 60 + 200 + 60 + (W - 320) fills the width exactly; the boxes without a caption continue the
    // one to their left.
    y = Linha(b, y, {{"Código e Descrição do Segmento Territorial", "qrdCodSegmento", 60}, {"", "qrdDsSegmento", 200},
                     {"Código IBGE Município", "qrdCodMun", 60}, {"", "qrdNomeMun", W - 320}});
    Rotulo(b, QStringLiteral("qrlPopulacao"), QRectF(0, y, W, 9), QStringLiteral("População Assistida"));
    // CaixaX returns the x where the next item may start, which is why each call feeds the
    // following one. The boxes sit 10 below the heading, and the 24 added afterwards clears both.
    qreal x = CaixaX(b, 0, y + 10, QStringLiteral("01-Quilombolas"), QStringLiteral("qrdQuilombolas"), 70);
    x = CaixaX(b, x, y + 10, QStringLiteral("02-Assentados"), QStringLiteral("qrdAssentados"), 70);
    CaixaX(b, x, y + 10, QStringLiteral("03-Geral"), QStringLiteral("qrdGeral"), 60);
    y += 24;
    y = Linha(b, y, {{"Data de Ativação", "qrdDtAtivacao", 90}, {"Data de Desativação", "qrdDtDesativacao", 90},
                     {"Tipo de Desativação", "qrdTpDesativacao", W - 180}});
    b->altura = y;
    b->AntesImprimir = [this](TBandaRl &band) {
        Limpa(band);
        const TEquipe &e = Equipe;
        QString volk, nome;
        // One try covers both lookups: if the first fails, the second is not attempted and the
        // sheet still prints.
        try {
            dmConsultas->BuscaVolk(e.unidade_id, volk);
            dmConsultas->BuscaNomeEstabelecimento(QString(), e.unidade_id, nome);
        } catch (const db::Error &) {
            // What cannot be found prints empty.
        }
        Poe(band, "qrdVolk", volk);
        Poe(band, "qrdNomeFanta", nome);
        Poe(band, "qrdTipo", e.tp_equipe + QStringLiteral(" - ") + e.ds_equipe);
        Poe(band, "qrdIne", e.co_equipe);
        const bool area = TipoDeArea(e.tp_equipe);
        rl::TCampoRl *caixaNome = band.AchaCampo(QStringLiteral("qrdNome"));
        rl::TCampoRl *rotuloNome = band.AchaCampo(QStringLiteral("qrlNome"));
        // Area teams show their name in the area boxes, so the plain name box loses its frame and
        // caption. Both are set for either kind of team because the band is reused: after an area
        // team, the next one would otherwise miss its caption.
        if (caixaNome && rotuloNome) {
            caixaNome->moldura = !area;
            rotuloNome->texto = area ? QString() : QStringLiteral("Nome");
        }
        if (!area) {
            Poe(band, "qrdNome", e.nm_referencia);
        } else {
            QString segmento, municipio;
            // These lookups run only for area teams; for other types the area, segment and
            // municipality boxes receive no value.
            try {
                dmConsultas->BuscaDescricaoSegmento(e.cod_mun, e.cd_segmento, segmento);
                dmConsultas->BuscaNomeMunicipio(e.cod_mun, municipio);
            } catch (const db::Error &) {
                // What cannot be found prints empty.
            }
            Poe(band, "qrdCodArea", e.cod_area);
            Poe(band, "qrdNomeArea", e.ds_area);
            Poe(band, "qrdCodSegmento", e.cd_segmento);
            Poe(band, "qrdDsSegmento", segmento);
            Poe(band, "qrdCodMun", e.cod_mun);
            Poe(band, "qrdNomeMun", municipio);
        }
        Poe(band, "qrdQuilombolas", X(e.tp_pop_assist_quilomb == QLatin1String("1")));
        Poe(band, "qrdAssentados", X(e.tp_pop_assist_assent == QLatin1String("1")));
        Poe(band, "qrdGeral", X(e.tp_pop_assist_geral == QLatin1String("1")));
        Poe(band, "qrdDtAtivacao", e.dt_ativacao);
        Poe(band, "qrdDtDesativacao", e.dt_desativacao);
        // The test keeps a team without a deactivation reason from printing a lone " - ".
        Poe(band, "qrdTpDesativacao", e.cd_motivo_desativ.isEmpty()
                                          ? QString()
                                          : e.cd_motivo_desativ + QStringLiteral(" - ") + e.ds_motivo_desativ);
        return true;
    };

    TBandaRl *cab = QuickRep1.AdicionaBanda(TBandaRl::CabecalhoSubDetalhe, QStringLiteral("QRBand2"), 15);
    Secao(cab, 2, QStringLiteral("PROFISSIONAIS:"));

    TBandaRl *m = QuickRep1.AdicionaBanda(TBandaRl::SubDetalhe, QStringLiteral("QRSubDetail1"), 0);
    Rotulo(m, QStringLiteral("qrlProfissional"), QRectF(0, 2, W, 9), QStringLiteral("Profissional / Especialidade"),
           true);
    // This band has a qrdNome of its own beside the one in QRBand1. They do not clash, as fields
    // are sought within a given band.
    qreal ym = Linha(m, 12, {{"CPF:", "qrdCpf", 80}, {"Nome", "qrdNome", W - 330},
                             {"CBO/Especialidade", "qrdCbo", 190}, {"Microárea", "qrdMicroarea", 60}});
    Rotulo(m, QStringLiteral("qrlCargaHoraria"), QRectF(0, ym, 180, 8), QStringLiteral("Carga Horária"));
    Rotulo(m, QStringLiteral("qrlOutraEquipe"), QRectF(200, ym, W - 200, 8),
           QStringLiteral("Carga Horária Outra Equipe (Somente Saúde Bucal)"));
    ym = Linha(m, ym + 8, {{"Ambulatorial", "qrdAmb", 60}, {"Hospitalar", "qrdHosp", 60}, {"Outros :", "qrdOutros", 60},
                           {"VOLK", "qrdVolkOutra", 80}, {"Cód Equipe", "qrdCodEquipeOutra", 80},
                           {"Data de Entrada", "qrdDtEntrada", 90}, {"Dt Desligamento", "qrdDtDesligamento", W - 430}});
    Rotulo(m, QStringLiteral("qrlCHDiferenciada"), QRectF(0, ym, W, 8), QStringLiteral("Carga Horária Diferenciada"));
    ym += 9;
    // The value box is 50 wide and the next item starts at xm + 52, leaving a gap of 2.
    qreal xm = CaixaX(m, 0, ym, QStringLiteral("01 - HPP"), QStringLiteral("qrdHpp"), 40);
    Valor(m, QStringLiteral("qrdVolkHpp"), QRectF(xm, ym, 50, 10));
    xm = CaixaX(m, xm + 52, ym, QStringLiteral("02 - Sistema Penitenciário"), QStringLiteral("qrdPenitenciario"), 100);
    Valor(m, QStringLiteral("qrdVolkPenitenciario"), QRectF(xm, ym, 50, 10));
    xm = CaixaX(m, xm + 52, ym, QStringLiteral("03 - Resid. Médica/MultiProfissional"), QStringLiteral("qrdResidencia"),
                130);
    Rotulo(m, QStringLiteral("qrlCHOutros"), QRectF(xm, ym, 70, 10), QStringLiteral("Carga Horária Outros"));
    // The width is whatever remains to the right edge, so widening an item earlier in this row
    // narrows this box.
    Valor(m, QStringLiteral("qrdCHOutros"), QRectF(xm + 72, ym, W - xm - 72, 10));
    ym += 12;
    Rotulo(m, QStringLiteral("qrlAtendComp"), QRectF(0, ym, W, 8),
           QStringLiteral("VOLK de Atend. Complementar (Somente p/ Saúde Bucal)"));
    ym = Linha(m, ym + 8, {{"VOLK 1", "qrdVolk1", 80}, {"VOLK 2", "qrdVolk2", 80}, {"VOLK 3", "qrdVolk3", 80}});
    m->altura = ym + 4;
    // The boxes of the member at the index.
    auto preencheMembro = [](TBandaRl &l, const TProfEquipe &p) {
        Poe(l, "qrdCpf", p.cpf_prof);
        Poe(l, "qrdNome", p.nome_prof);
        // The member's description comes as "code-description": the code
        // is printed once.
        const QString prefixo = p.cod_cbo + QLatin1Char('-');
        // With code "1234", both "1234-Nurse" and "Nurse" print as "1234 - Nurse".
        Poe(l, "qrdCbo", p.cod_cbo + QStringLiteral(" - ")
                             + (p.ds_cbo.startsWith(prefixo) ? p.ds_cbo.mid(prefixo.size()) : p.ds_cbo));
        Poe(l, "qrdMicroarea", p.microarea);
        Poe(l, "qrdAmb", p.cg_horaamb);
        Poe(l, "qrdHosp", p.cghorahosp);
        Poe(l, "qrdOutros", p.cghoraoutr);
        Poe(l, "qrdVolkOutra", p.volk_outraequipe);
        Poe(l, "qrdCodEquipeOutra", p.cod_area_outraequipe);
        Poe(l, "qrdDtEntrada", p.dt_entrada);
        Poe(l, "qrdDtDesligamento", p.dt_desligamento);
        // Type 01 is the penitentiary system and 02 the HPP, as the team
        // editor loads and stores them.
        for (const TVolkCHDiferenciada &ch : p.CHDiferenciadas) {
            // The stored codes do not follow the caption numbers: HPP is captioned 01 but stored
            // as "02". Type "03" fills the hours box where the other two fill a VOLK, and a type
            // not listed here is passed over.
            if (ch.tp_chdifer == QLatin1String("01")) {
                Poe(l, "qrdPenitenciario", QStringLiteral("X"));
                Poe(l, "qrdVolkPenitenciario", ch.volk_chdifer);
            } else if (ch.tp_chdifer == QLatin1String("02")) {
                Poe(l, "qrdHpp", QStringLiteral("X"));
                Poe(l, "qrdVolkHpp", ch.volk_chdifer);
            } else if (ch.tp_chdifer == QLatin1String("03")) {
                Poe(l, "qrdResidencia", QStringLiteral("X"));
                Poe(l, "qrdCHOutros", ch.cghoraoutr);
            }
        }
        // Three boxes: further establishments are not printed.
        const char *const volks[] = {"qrdVolk1", "qrdVolk2", "qrdVolk3"};
        // Stops at the shorter of the two lists: with two establishments only qrdVolk1 and
        // qrdVolk2 are written.
        for (int k = 0; k < 3 && k < p.AtendimentosComplementares.size(); ++k)
            Poe(l, volks[k], p.AtendimentosComplementares[k].volk_atendcomp);
    };
    // The rows are given as indexes into Equipe.Profissionais, for example 0, 1, 2 for three
    // members and none for a team without any. Both lambdas go through this, so they see the team
    // current at print time. preencheMembro is captured by copy because it is a local of the
    // constructor and the callbacks run later.
    SubDetalhe(
        b, cab, m, nullptr,
        [this] {
            QList<int> r;
            for (int k = 0; k < Equipe.Profissionais.size(); ++k)
                r << k;
            return r;
        },
        [this, preencheMembro](TBandaRl &l, int k) { preencheMembro(l, Equipe.Profissionais[k]); });
}

// Decides whether a team prints its area and segment or just a name. "04" and "46" are area types,
// "05" and "45" are not; "1" fails on its length and an empty text on the conversion.
bool TfrmRlEquipes::TipoDeArea(const QString &tpEquipe)
{
    // "01" to "47" but "05" to "09" and "45".
    bool ok = false;
    const int n = tpEquipe.toInt(&ok);
    return ok && tpEquipe.size() == 2 && n >= 1 && n <= 47 && !(n >= 5 && n <= 9) && n != 45;
}

void TfrmRlEquipes::DefineOpcoesRl(const QString &CodMun, const QString &CodArea, const QString &SeqEquipe,
                                   const QString &Unidade)
{
    m_codMun = CodMun;
    m_codArea = CodArea;
    m_seqEquipe = SeqEquipe;
    m_unidade = Unidade;
    // The form receives no information text, so one left from earlier use must not print.
    qrlInfoAdicional().texto.clear();
}

void TfrmRlEquipes::QuickRep1BeforePrint(bool &PrintReport)
{
    // Starting again from an empty list and index -1 lets the same form be printed more than once.
    Equipe = TEquipe();
    m_equipes.clear();
    m_indice = -1;
    PrintReport = Abre("uRlEquipes", [this] {
        if (!dmConsultas->AbreRlEquipes(m_codMun, m_codArea, m_seqEquipe, m_unidade))
            return false;
        // The whole list is read before the first block prints, so the lookups made by the detail
        // band never fall between two reads. A new TEquipe each turn carries nothing over from the
        // previous team, and an empty cod_mun marks the end.
        for (;;) {
            TEquipe e;
            dmConsultas->ProximaEquipeRl(e);
            if (e.cod_mun.isEmpty())
                break;
            m_equipes << e;
        }
        return !m_equipes.isEmpty();
    });
    // A read that fails halfway may leave some teams in the list; dropping them keeps a partial
    // list from being printed.
    if (!PrintReport)
        m_equipes.clear();
    TfrmRlPadrao::QuickRep1BeforePrint(PrintReport);
}
