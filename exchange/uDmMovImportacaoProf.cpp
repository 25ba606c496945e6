// The import's professional, link and team steps. An ended link, a
// justification or a team member of an archive is taken only for an
// establishment (or team) that the same archive brought; so is a link,
// unless the archive is addressed to establishments, municipalities or
// groups, which also bring links of establishments this base holds under
// their sender's management. A professional is taken when the archive ties
// him to one of them by a link or as a member of one of its teams, the
// grounds on which its sender exports him; without any link in the archive
// (a member of a team it need not carry) unless this base ties him to an
// establishment outside his sender's management.
#include "uDmMov.h"

#include "uCampos.h"
#include "uDmCadastros.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

bool Existe(const QString &arquivo) { return QFileInfo::exists(arquivo); }

using movimento::Progresso;

QString Equipe(const TCampos &c)
{
    return c.Texto("cod_mun").trimmed() + u'|' + c.Texto("cod_area").trimmed() + u'|'
           + c.Texto("seq_equipe").trimmed();
}

} // namespace

int TdmMov::ImportaProfissionaisVinculos(QProgressBar *gauge, QLabel *label, const QString &modo, int &profissionais,
                                         int &vinculos)
{
    packet::Packet prof, vinc, desl;
    QString erro;
    if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax018.xml")), prof, erro)
        || !LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax021.xml")), vinc, erro)) {
        GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 001 - ") + erro);
        return 11;
    }
    if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax068.xml")), desl, erro)) {
        GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 002 - ") + erro);
        return 31;
    }
    // Who the archive may write: links and ended links of its own
    // establishments, and the professionals they (or its team members) name.
    // A link of an establishment the archive did not bring is taken only
    // from an archive addressed to establishments, municipalities or
    // groups, and then only where this base holds that establishment under
    // its sender's management; addressed to a manager, it is passed over
    // (counted, not written) and names no one.
    const QString &destino = m_escopo.destino;
    const bool vinculosDeFora = destino == u"E" || destino == u"M" || destino == u"G";
    std::set<QString> vinculosPassados, comVinculo;
    QHash<QString, bool> wuxNoArquivo;
    for (const packet::Row &l : std::as_const(vinc.rows)) {
        const TCampos c(vinc.fields, l);
        const QString unidade = c.Texto("unidade_id").trimmed();
        const QString p = c.Texto("prof_id").trimmed();
        comVinculo.insert(p);
        if (c.Texto("tp_wux_nao_wux").trimmed() == u"S")
            wuxNoArquivo[p] = true;
        if (!m_escopo.unidades.count(unidade) && !m_escopo.chavesDoPar.count(unidade)) {
            if (!vinculosDeFora) {
                vinculosPassados.insert(unidade);
                continue;
            }
            bool existe = false;
            QString gestao;
            try {
                existe = dmConsultas->ExisteUnidade(unidade);
                if (existe)
                    dmConsultas->BuscaMunicipioGestorEstab(unidade, gestao);
            } catch (const std::exception &e) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 007 - ") + QString::fromLocal8Bit(e.what()));
                return 12;
            }
            if (existe && !NoEscopo(gestao)) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 003 - vínculo fora da gestão do "
                                            "remetente: ")
                             + unidade);
                return 12;
            }
            // One this base does not hold grounds no one: mode "P" passes
            // it over, and in mode "E" the base refuses a link without its
            // establishment.
            if (!existe)
                continue;
        }
        m_escopo.profissionais.insert(p);
    }
    // An ended link is no ground for sending a professional: it gives the
    // archive no right to write him.
    for (const packet::Row &l : std::as_const(desl.rows)) {
        const TCampos c(desl.fields, l);
        const QString unidade = c.Texto("unidade_id").trimmed();
        if (!m_escopo.unidades.count(unidade) && !m_escopo.chavesDoPar.count(unidade)) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 004 - vínculo desligado fora do arquivo"));
            return 31;
        }
    }
    // The members of the archive's own teams (those of its establishments)
    // are the other ground; a member of any other team names no one.
    {
        std::set<QString> times;
        packet::Packet equipes, membros;
        if (Existe(ArquivoTrabalho(QStringLiteral("lprax037.xml")))
            && LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax037.xml")), equipes, erro)) {
            for (const packet::Row &l : std::as_const(equipes.rows)) {
                const TCampos c(equipes.fields, l);
                if (m_escopo.unidades.count(c.Texto("unidade_id").trimmed()))
                    times.insert(Equipe(c));
            }
        }
        if (Existe(ArquivoTrabalho(QStringLiteral("lprax038.xml")))
            && LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax038.xml")), membros, erro)) {
            for (const packet::Row &l : std::as_const(membros.rows)) {
                const TCampos c(membros.fields, l);
                if (times.count(Equipe(c)))
                    m_escopo.profissionais.insert(c.Texto("prof_id").trimmed());
            }
        }
    }

    movimento::Gravacao g(true);
    if (!g.Pronta())
        return 11;
    int codigo = 0;
    QHash<QString, std::pair<QString, QString>> ceps;
    int feitos = 0;
    for (const packet::Row &l : std::as_const(prof.rows)) {
        const TCampos c(prof.fields, l);
        const QString profId = c.Texto("prof_id").trimmed();
        // A professional without any link in the archive is one its sender
        // sends as a member of a team of one of its establishments, a team
        // the archive need not carry (not changed since it went). He is
        // taken unless this base ties him, by a link or as a team member,
        // to an establishment outside his sender's management. One whose
        // links all lie outside the archive has no ground at all.
        const bool semFundamento = !m_escopo.profissionais.count(profId);
        QString wuxLocal;
        const bool existe = dmConsultas->ExisteProfissionalVinculoWux(profId, true, wuxLocal);
        bool fora = semFundamento && comVinculo.count(profId);
        if (semFundamento && existe && !fora) {
            try {
                fora = ProfissionalForaDaGestao(profId);
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 008 - ") + e.message());
                codigo = 11;
                break;
            }
        }
        if (fora) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaProfissionais - 005 - profissional fora do arquivo: ") + profId);
            codigo = 11;
            break;
        }
        const bool intocado = existe && wuxLocal == u"S" && !wuxNoArquivo.value(profId);
        if (!intocado) {
            TProfissional pr;
            dmConsultas->LeProfissional(c, pr);
            const QString cep = pr.cod_cep.trimmed();
            if (pr.cod_mun_res.trimmed().isEmpty() && cep.size() == 8) {
                if (!ceps.contains(cep)) {
                    QString mun, uf;
                    dmConsultas->BuscaMunicipioPorCep(cep, QString(), mun, false, QString());
                    if (!mun.isEmpty())
                        dmConsultas->BuscaUfMunicipio(mun, uf);
                    ceps.insert(cep, {mun, uf});
                }
                const auto &[mun, uf] = ceps.value(cep);
                if (!mun.isEmpty()) {
                    pr.cod_mun_res = mun;
                    pr.uf_res = uf;
                }
            }
            pr.statusmov = QStringLiteral("1");
            if (!dmCadastros->GravaDadosProfissional(existe ? 2 : 1, pr, true, true, true, nullptr)) {
                codigo = 11;
                break;
            }
        }
        ++profissionais;
        Progresso(gauge, label, QStringLiteral("Atualizando profissionais - "), ++feitos, int(prof.rows.size()));
    }

    // Links: in mode "P" the archive's links replace the local ones of its
    // establishments (marked, then the ones left marked removed).
    if (codigo == 0 && modo == u"P") {
        try {
            for (const QString &u : m_escopo.unidades) {
                qryUpdate1.setSql(QStringLiteral("update lprax021 set status = '3' where unidade_id = :unidade_id"));
                qryUpdate1.setText(QStringLiteral("unidade_id"), u);
                qryUpdate1.exec();
            }
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaVinculos - 001 - ") + e.message());
            codigo = 12;
        }
    }
    feitos = 0;
    for (int i = 0; codigo == 0 && i < vinc.rows.size(); ++i) {
        const TCampos c(vinc.fields, vinc.rows.at(i));
        TVinculoProf v;
        dmConsultas->LeVinculoProf(c, false, v);
        bool ok = true;
        try {
            // Under the peer's key of an establishment this base holds under
            // its own (reduced edition): passed over, counted.
            if (m_escopo.chavesDoPar.count(v.unidade_id.trimmed()) || vinculosPassados.count(v.unidade_id.trimmed())) {
            } else if (modo == u"E") {
                ok = dmCadastros->GravaDadosVinculoProf(v, true, false, true);
            } else if (dmConsultas->ExisteUnidade(v.unidade_id)) {
                ok = dmConsultas->ExisteVinculoProf(v.unidade_id, v.prof_id, v.cod_cbo, v.ind_vinc, v.tp_wux_nao_wux)
                         ? dmCadastros->AlteraDadosVinculoProf(v, true, false, true)
                         : dmCadastros->GravaDadosVinculoProf(v, true, false, true);
            }
        } catch (const std::exception &) {
            ok = false;
        }
        if (!ok)
            codigo = 12;
        ++vinculos;
        Progresso(gauge, label, QStringLiteral("Atualizando vínculos - "), ++feitos, int(vinc.rows.size()));
    }
    if (codigo == 0 && modo == u"P") {
        try {
            qryUpdate1.setSql(QStringLiteral("delete from lprax021 where status = '3'"));
            qryUpdate1.exec();
        } catch (const db::Error &e) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaVinculos - 002 - ") + e.message());
            codigo = 11;
        }
    }
    if (!g.Encerra(codigo == 0, QStringLiteral("uDmMov - ImportaProfissionais - 006 - ")) && codigo == 0)
        codigo = 11;
    if (codigo != 0)
        return codigo;

    // Ended links.
    {
        movimento::Gravacao gd(true);
        if (!gd.Pronta())
            return 31;
        bool ok = true;
        try {
            if (modo == u"P") {
                for (const packet::Row &l : std::as_const(desl.rows)) {
                    const TCampos c(desl.fields, l);
                    if (m_escopo.chavesDoPar.count(c.Texto("unidade_id").trimmed()))
                        continue;
                    qryUpdate1.setSql(QStringLiteral("delete from lprax068 where unidade_id = :unidade_id and prof_id = :prof_id"));
                    qryUpdate1.setText(QStringLiteral("unidade_id"), c.Texto("unidade_id").trimmed());
                    qryUpdate1.setText(QStringLiteral("prof_id"), c.Texto("prof_id").trimmed());
                    qryUpdate1.exec();
                }
            }
            int n = 0;
            for (const packet::Row &l : std::as_const(desl.rows)) {
                const TCampos c(desl.fields, l);
                TVinculoDesligProf v;
                dmConsultas->LeVinculoDesligProf(c, false, v);
                if (!m_escopo.chavesDoPar.count(v.unidade_id.trimmed()) && dmConsultas->ExisteUnidade(v.unidade_id)
                    && !dmCadastros->GravaDadosVinculoDesligProf(true, v)) {
                    ok = false;
                    break;
                }
                Progresso(gauge, label, QStringLiteral("Atualizando vínculos desligados - "), ++n, int(desl.rows.size()));
            }
        } catch (const std::exception &e) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaVinculosDesligados - 001 - ") + QString::fromLocal8Bit(e.what()));
            ok = false;
        }
        if (!gd.Encerra(ok, QStringLiteral("uDmMov - ImportaVinculosDesligados - 002 - ")))
            return 31;
    }

    // Justifications: the archive's rows replace the local ones of the same
    // establishment and professional.
    struct Justificativa {
        const char *pacote, *rotulo;
        int codigo, tipo;
    };
    const Justificativa justificativas[] = {
        {"lprax074", "Atualizando justificativas de profissionais - ", 32, 0},
        {"lprax075", "Atualizando Log de justificativas de profissionais - ", 32, 1},
        {"lprax097", "Atualizando justificativas de profissionais - Não desligamento de vínculo- ", 42, 2},
    };
    for (const Justificativa &j : justificativas) {
        const QString arquivo = ArquivoTrabalho(QLatin1String(j.pacote) + QStringLiteral(".xml"));
        if (!Existe(arquivo))
            continue;
        packet::Packet p;
        if (!LePacoteTrabalho(arquivo, p, erro)) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaJustificativas - 004 - ") + erro);
            return j.codigo;
        }
        movimento::Gravacao gj(true);
        if (!gj.Pronta())
            return j.codigo;
        bool ok = true;
        try {
            for (const packet::Row &l : std::as_const(p.rows)) {
                const TCampos c(p.fields, l);
                const QString unidade = c.Texto("unidade_id").trimmed();
                if (m_escopo.chavesDoPar.count(unidade))
                    continue;
                if (!m_escopo.unidades.count(unidade)) {
                    GravaLogErro(QStringLiteral("uDmMov - ImportaJustificativas - 003 - justificativa de "
                                                "estabelecimento fora do arquivo em ")
                                 + QLatin1String(j.pacote) + QStringLiteral(".xml: ") + unidade);
                    ok = false;
                    break;
                }
                qryUpdate1.setSql(QStringLiteral("delete from ") + QLatin1String(j.pacote)
                                  + QStringLiteral(" where unidade_id = :unidade_id and prof_id = :prof_id"));
                qryUpdate1.setText(QStringLiteral("unidade_id"), unidade);
                qryUpdate1.setText(QStringLiteral("prof_id"), c.Texto("prof_id").trimmed());
                qryUpdate1.exec();
            }
            int n = 0;
            for (const packet::Row &l : std::as_const(p.rows)) {
                if (!ok)
                    break;
                const TCampos c(p.fields, l);
                if (!dmConsultas->ExisteUnidade(c.Texto("unidade_id").trimmed()))
                    continue;
                if (j.tipo == 2) {
                    TJustificativa_NaoDesligVincProf jn;
                    dmConsultas->LeJustificativaNaoDesligamento(c, jn);
                    ok = dmCadastros->GravaDadosJustificativa_NaoDesligVincProf(jn, true);
                } else {
                    TJustificativaProf jp;
                    dmConsultas->LeJustificativaProf(c, j.tipo == 1, jp);
                    ok = j.tipo == 0 ? dmCadastros->GravaDadosJustificativaProfImp(jp)
                                     : dmCadastros->GravaDadosLOGJustificativaProfImp(jp);
                }
                Progresso(gauge, label, QString::fromUtf8(j.rotulo), ++n, int(p.rows.size()));
            }
        } catch (const std::exception &e) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaJustificativas - 001 - ") + QString::fromLocal8Bit(e.what()));
            ok = false;
        }
        if (!gj.Encerra(ok, QStringLiteral("uDmMov - ImportaJustificativas - 002 - ")))
            return j.codigo;
    }

    // Mental-health and contract packets of the archive's establishments.
    if (modo == u"E") {
        struct Pacote {
            const char *nome, *texto;
        };
        const Pacote pacotes[] = {
            {"LPRAX039.xml", "Atualizando Residências Médicas"},
            {"LPRAX047.xml", "Atualizando Profissionais das Residências Médicas"},
            {"LPRAX082.xml", "Atualizando Unidade de Acolhimento"},
            {"LPRAX083.xml", "Atualizando Unidades Regionais da Unidade de Acolhimento"},
            {"LPRAX084.xml", "Atualizando Atenção Psicossocial"},
            {"LPRAX085.xml", "Atualizando Unidades Regionais da Atenção Psicossocial"},
            {"LPRAX086.xml", "Atualizando Regime Residencial"},
            {"LPRAX087.xml", "Atualizando Unidades Regionais do Regime Residencial"},
            {"LPRAX091.xml", "Atualizando Avaliações"},
            {"LPRAX092.xml", "Atualizando Gerência/Administração (Terceiro) x Contratos de Estabelecimentos"},
        };
        for (const Pacote &p : pacotes) {
            // The export writes the packets in lower case: the name is
            // looked for whatever its case.
            QString arquivo = ArquivoTrabalho(QString::fromLatin1(p.nome));
            if (!Existe(arquivo))
                arquivo = ArquivoTrabalho(QString::fromLatin1(p.nome).toLower());
            if (!Existe(arquivo))
                continue;
            if (label)
                label->setText(QString::fromUtf8(p.texto));
            QCoreApplication::processEvents();
            movimento::Gravacao gp(true);
            if (!gp.Pronta())
                return 7;
            const bool ok = ImportaPacoteXml(arquivo, QString());
            if (!gp.Encerra(ok, QStringLiteral("uDmMov - ImportaPacotes - 001 - ")))
                return 7;
        }
    }
    return 0;
}

bool TdmMov::ProfissionalForaDaGestao(const QString &profId)
{
    qryConsulta2.setKeptSql(QStringLiteral(
        "select a.codmungest from lprax021 v join lprax004 a on a.unidade_id = v.unidade_id where v.prof_id = :prof_id "
        "union select a.codmungest from lprax038 q join lprax004 a on a.unidade_id = q.unidade_id "
        "where q.prof_id = :prof_id"));
    qryConsulta2.setText(QStringLiteral("prof_id"), profId);
    bool fora = false;
    try {
        for (qryConsulta2.open(); !fora && !qryConsulta2.eof(); qryConsulta2.next())
            fora = !NoEscopo(qryConsulta2.asString(0));
    } catch (...) {
        qryConsulta2.close();
        throw;
    }
    qryConsulta2.close();
    return fora;
}

int TdmMov::ImportaEquipes(QProgressBar *gauge, QLabel *label, int &equipes)
{
    QString erro;
    packet::Packet times;
    const QString arqEquipes = ArquivoTrabalho(QStringLiteral("lprax037.xml"));
    if (Existe(arqEquipes)) {
        if (!LePacoteTrabalho(arqEquipes, times, erro))
            return 24;
        // The teams are known before the territory they live in is written.
        for (const packet::Row &l : std::as_const(times.rows)) {
            const TCampos c(times.fields, l);
            if (!m_escopo.unidades.count(c.Texto("unidade_id").trimmed())) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaEquipes - 001 - equipe fora do arquivo: ") + Equipe(c));
                return 24;
            }
            m_escopo.equipes.insert(Equipe(c));
            m_escopo.municipiosEquipes.insert(c.Texto("cod_mun").trimmed());
        }
    }

    // Each packet in a transaction of its own, as each of its writers would.
    auto generico = [&](const char *nome, const char *texto, int codigo) -> int {
        const QString arquivo = ArquivoTrabalho(QLatin1String(nome) + QStringLiteral(".xml"));
        if (!Existe(arquivo))
            return 0;
        if (label)
            label->setText(QString::fromUtf8(texto));
        QCoreApplication::processEvents();
        movimento::Gravacao g(true);
        if (!g.Pronta())
            return codigo;
        // Rows the base holds already stay as they are, but for segments and
        // areas, which the archive brings up to date.
        m_somenteInclusao = codigo != 20 && codigo != 21;
        const bool ok = ImportaPacoteXml(arquivo, QString());
        m_somenteInclusao = false;
        return g.Encerra(ok, QStringLiteral("uDmMov - ImportaEquipes - 002 - ")) ? 0 : codigo;
    };

    int codigo = generico("lprax040", "Atualizando segmentos - ", 20);
    if (codigo == 0)
        codigo = generico("lprax041", "Atualizando áreas - ", 21);
    if (codigo == 0 && Existe(arqEquipes)) {
        int n = 0;
        for (const packet::Row &l : std::as_const(times.rows)) {
            TEquipe e;
            dmConsultas->LeEquipe(TCampos(times.fields, l), e);
            if (!dmCadastros->GravaDadosEquipeImp(e)) {
                codigo = 24;
                break;
            }
            ++equipes;
            Progresso(gauge, label, QStringLiteral("Atualizando equipes - "), ++n, int(times.rows.size()));
        }
    }
    struct Pacote {
        const char *nome, *texto;
        int codigo;
    };
    const Pacote pacotes[] = {
        {"lprax059", "Atualizando ESF vinculadas a Equipe NASF - ", 29},
        {"lprax077", "Atualizando NASF - Academia da Saude - ", 34},
        {"lprax076", "Atualizando Municípios Atendidos - ", 33},
        {"lprax095", "Atualizando Unidades de Apoio das Equipes Ribeirinhas - ", 39},
        {"lprax096", "Atualizando Embarcações de Apoio das Equipes Ribeirinhas - ", 40},
        {"lprax038", "Atualizando profissionais das equipes - ", 25},
        {"lprax043", "Atualizando carga horária diferenciada - ", 22},
        {"lprax044", "Atualizando volk atendimento complementar - ", 23},
    };
    for (const Pacote &p : pacotes) {
        if (codigo != 0)
            break;
        if (QLatin1String(p.nome) == u"lprax038") {
            const QString arquivo = ArquivoTrabalho(QStringLiteral("lprax038.xml"));
            if (!Existe(arquivo))
                continue;
            packet::Packet membros;
            if (!LePacoteTrabalho(arquivo, membros, erro))
                return 25;
            int n = 0;
            for (const packet::Row &l : std::as_const(membros.rows)) {
                const TCampos c(membros.fields, l);
                if (!m_escopo.equipes.count(Equipe(c))) {
                    GravaLogErro(QStringLiteral("uDmMov - ImportaEquipes - 003 - membro de equipe fora do arquivo: ")
                                 + Equipe(c));
                    return 25;
                }
                TProfEquipe pe;
                dmConsultas->LeProfEquipe(c, pe);
                if (!dmCadastros->GravaDadosProfEquipeImp(pe))
                    return 25;
                Progresso(gauge, label, QString::fromUtf8(p.texto), ++n, int(membros.rows.size()));
            }
            continue;
        }
        codigo = generico(p.nome, p.texto, p.codigo);
    }
    return codigo;
}
