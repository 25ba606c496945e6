// TdmMov: the repair of the link keys that team members (lprax038) and
// therapeutic-residence professionals (lprax047) copy from the
// professional's links (lprax021), after an upgrade or a movement import
// left copies that match no link, and the report of the professionals whose
// copies could not be repaired.
#include "uDmMov.h"

#include "Files.h"
#include "Folders.h"
#include "TextViewer.h"
#include "uDlgPadrao.h"
#include "uDmMain.h"
#include "uFuncoes.h"
#include "uLogErro.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <vector>

namespace {

// The report's name in the program folder.
constexpr char kRelatorio[] = "ProfNaoCorrigidos.txt";

// The five columns of a link key, as the copies and the links name them.
struct ChaveVinculo {
    QString unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux;
};

// The one link of the candidates that satisfies `igual`, when exactly one
// does.
template <class Igual>
const ChaveVinculo *Unico(const std::vector<ChaveVinculo> &vinculos, Igual igual)
{
    const ChaveVinculo *achado = nullptr;
    for (const ChaveVinculo &v : vinculos) {
        if (!igual(v))
            continue;
        if (achado)
            return nullptr;
        achado = &v;
    }
    return achado;
}

// The report written aside and moved onto its name, so that a viewer never
// shows a half-written file. UTF-8 (it is only read here), lines ended as
// the station's text files end them.
bool GravaRelatorio(const QString &arquivo, const QStringList &linhas)
{
    const QString trabalho = arquivo + QStringLiteral(".tmp");
    QFile f(trabalho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray texto;
    for (const QString &linha : linhas)
        texto += linha.toUtf8() + "\r\n";
    const bool escrito = f.write(texto) == texto.size() && f.flush();
    f.close();
    if (!escrito || !platform::replaceFile(trabalho, arquivo)) {
        QFile::remove(trabalho);
        return false;
    }
    return true;
}

} // namespace

void TdmMov::CorrigeVinculosEquipesResidencias(bool MostraRelatorio)
{
    m_profNaoCorrigidos = QStringList{
        QStringLiteral("Não foi possível corrigir os profissionais abaixo, favor"),
        QStringLiteral("verificar e corrigir esses profissionais no referido cadastro :"),
        QString(64, QLatin1Char('_')),
        QString(),
        QStringLiteral("CPF") + QString(14, QLatin1Char(' ')) + QStringLiteral("NOME") + QString(46, QLatin1Char(' '))
            + QStringLiteral("OBS"),
        QString(),
    };
    m_qtdNaoCorrigidos = 0;

    CorrigeVinculosTabela(QStringLiteral("LPRAX038"));
    CorrigeVinculosTabela(QStringLiteral("LPRAX047"));

    const QString arquivo = platform::programDir() + QLatin1String(kRelatorio);
    const bool lista = MostraRelatorio && m_qtdNaoCorrigidos > 0;
    if (lista && !GravaRelatorio(arquivo, m_profNaoCorrigidos))
        GravaLogErro(QStringLiteral("uDmMov - CorrigeVinculosEquipesResidencias - 001 - ") + arquivo);
    m_profNaoCorrigidos.clear();

    if (lista && QFileInfo::exists(arquivo) && !platform::openTextFile(arquivo))
        MensagemSimples(QStringLiteral("Erro ao iniciar o Bloco de Notas."));
}

bool TdmMov::CorrigeVinculosTabela(const QString &Tabela)
{
    const QString tag = QStringLiteral("uDmMov - CorrigeVinculosTabela - 001 - ");
    const QString tabela = Tabela.trimmed().toUpper();
    QString obs;
    if (tabela == QLatin1String("LPRAX038"))
        obs = QStringLiteral("Equipe");
    else if (tabela == QLatin1String("LPRAX047"))
        obs = QStringLiteral("Residência Terapêutica");
    else {
        GravaLogErro(tag + QStringLiteral("table %1 holds no member links").arg(Tabela));
        return false;
    }

    dmMain->ReiniciaConsulta(true);
    db::Query vinculos, profissional;
    for (db::Query *q : {&vinculos, &profissional}) {
        q->setDatabase(&dmMain->ibDbMain);
        q->setTransaction(&dmMain->ibtConsultas);
    }
    bool ok = true;
    try {
        // Every copy as read before any correction: one update corrects all
        // the copies of the same key, later ones find nothing left to change.
        qryConsulta1.close();
        qryConsulta1.setSql(QStringLiteral("select unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux from %1")
                                .arg(tabela));
        vinculos.setSql(QStringLiteral("select cod_cbo, ind_vinc, tp_wux_nao_wux from lprax021 "
                                       "where unidade_id = :unidade_id and prof_id = :prof_id"));
        profissional.setSql(QStringLiteral("select cpf_prof, nome_prof from lprax018 where prof_id = :prof_id"));
        qryUpdate1.close();
        qryUpdate1.setSql(QStringLiteral(
            "update %1 set ind_vinc = :novo_ind_vinc, tp_wux_nao_wux = :novo_tp, cod_cbo = :novo_cbo "
            "where unidade_id = :unidade_id and prof_id = :prof_id and cod_cbo = :cod_cbo and "
            "ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux")
                              .arg(tabela));

        std::vector<ChaveVinculo> links;
        for (qryConsulta1.open(); !qryConsulta1.eof(); qryConsulta1.next()) {
            const ChaveVinculo c{qryConsulta1.asString(QStringLiteral("unidade_id")),
                                 qryConsulta1.asString(QStringLiteral("prof_id")),
                                 qryConsulta1.asString(QStringLiteral("cod_cbo")),
                                 qryConsulta1.asString(QStringLiteral("ind_vinc")),
                                 qryConsulta1.asString(QStringLiteral("tp_wux_nao_wux"))};
            // The professional's links in that establishment; the four rules
            // are tried on them in order.
            links.clear();
            vinculos.setText(QStringLiteral("unidade_id"), c.unidade_id);
            vinculos.setText(QStringLiteral("prof_id"), c.prof_id);
            for (vinculos.open(); !vinculos.eof(); vinculos.next())
                links.push_back({c.unidade_id, c.prof_id, vinculos.asString(QStringLiteral("cod_cbo")),
                                 vinculos.asString(QStringLiteral("ind_vinc")),
                                 vinculos.asString(QStringLiteral("tp_wux_nao_wux"))});
            vinculos.close();

            const auto mesmo = [&c](const ChaveVinculo &v) {
                return v.cod_cbo == c.cod_cbo && v.ind_vinc == c.ind_vinc && v.tp_wux_nao_wux == c.tp_wux_nao_wux;
            };
            if (std::any_of(links.begin(), links.end(), mesmo))
                continue;
            const ChaveVinculo *alvo =
                Unico(links, [&c](const ChaveVinculo &v) { return v.cod_cbo == c.cod_cbo && v.tp_wux_nao_wux == c.tp_wux_nao_wux; });
            if (!alvo)
                alvo = Unico(links, [&c](const ChaveVinculo &v) { return v.cod_cbo == c.cod_cbo; });
            if (!alvo && links.size() == 1)
                alvo = &links.front();

            if (alvo) {
                qryUpdate1.setText(QStringLiteral("novo_ind_vinc"), alvo->ind_vinc);
                qryUpdate1.setText(QStringLiteral("novo_tp"), alvo->tp_wux_nao_wux);
                qryUpdate1.setText(QStringLiteral("novo_cbo"), alvo->cod_cbo);
                qryUpdate1.setText(QStringLiteral("unidade_id"), c.unidade_id);
                qryUpdate1.setText(QStringLiteral("prof_id"), c.prof_id);
                qryUpdate1.setText(QStringLiteral("cod_cbo"), c.cod_cbo);
                qryUpdate1.setText(QStringLiteral("ind_vinc"), c.ind_vinc);
                qryUpdate1.setText(QStringLiteral("tp_wux_nao_wux"), c.tp_wux_nao_wux);
                qryUpdate1.exec();
                continue;
            }

            ++m_qtdNaoCorrigidos;
            QString cpf, nome;
            profissional.setText(QStringLiteral("prof_id"), c.prof_id);
            profissional.open();
            if (!profissional.eof()) {
                cpf = profissional.asString(QStringLiteral("cpf_prof"));
                nome = profissional.asString(QStringLiteral("nome_prof"));
            }
            profissional.close();
            m_profNaoCorrigidos << cpf + QString(6, QLatin1Char(' '))
                                       + PreencheTexto(nome, 45, QStringLiteral("D"), QStringLiteral(" "))
                                       + QString(5, QLatin1Char(' ')) + obs;
        }
        qryConsulta1.close();
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        ok = false;
    }
    qryConsulta1.close();
    vinculos.close();
    profissional.close();
    dmMain->ReiniciaConsulta(false);
    return ok;
}
