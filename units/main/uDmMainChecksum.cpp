// The checksum of a professional link (lprax021.checksum), which the write
// layer stores with every link it writes, and its rewrite for the links of
// an establishment after its key changed (or of every link after a load).
#include "uDmMain.h"

#include "uFuncoes.h"
#include "uLogErro.h"
#include "uTipos.h"

#include "InstallSettings.h"

#include <QList>
#include <QRegularExpression>

#include <utility>

namespace {

// The seed when the installation names none: "ZRVO" in ASCII. A checksum is
// only ever compared with one computed under the same seed, so every station
// and both deliverables read it from the same setting.
constexpr quint32 kSementePadrao = 0x5A52564Fu;

// One lprax021 row as read: its key as stored (to find the row again) and
// the link record the checksum is computed from.
struct LinhaVinculo {
    QString unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux;
    TVinculoProf vinculo;
};

// The checksum text of a link under `semente`: the thirteen fields, each
// cut to its width or filled on the left with '0' up to it (88 characters,
// one Windows-1252 byte each), hashed and written as an unsigned decimal.
QString ChecksumComSemente(const TVinculoProf &vinculo, quint32 semente)
{
    const struct {
        const QString &campo;
        int largura;
    } partes[] = {
        {vinculo.unidade_id, 31}, {vinculo.prof_id, 16},    {vinculo.cod_cbo, 6},
        {vinculo.tp_wux_nao_wux, 1}, {vinculo.ind_vinc, 6}, {vinculo.cghoraoutr, 3},
        {vinculo.cg_horaamb, 3},  {vinculo.cghorahosp, 3}, {vinculo.conselhoid, 2},
        {vinculo.n_registro, 13}, {vinculo.sg_uf_crm, 2},  {vinculo.tp_preceptor, 1},
        {vinculo.tp_residente, 1},
    };
    QString texto;
    for (const auto &p : partes)
        texto += PreencheTexto(p.campo, p.largura, QStringLiteral("E"), QStringLiteral("0"));
    return QString::number(MurmurHash2(texto, semente));
}

} // namespace

quint32 SementeChecksum()
{
    // Only eight hexadecimal digits name a seed; anything else leaves the
    // default, as every reader of the file does alike.
    static const QRegularExpression hex8(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    const QString valor = platform::installSettings()
                              .file.value(QStringLiteral("Cifra"), QStringLiteral("SementeChecksum"))
                              .trimmed();
    if (!hex8.match(valor).hasMatch())
        return kSementePadrao;
    return valor.toUInt(nullptr, 16);
}

QString ChecksumVinculo(const TVinculoProf &vinculo)
{
    return ChecksumComSemente(vinculo, SementeChecksum());
}

void ChecksumVinculo(const TVinculoProf &vinculo, QString &checksum)
{
    checksum = ChecksumVinculo(vinculo);
}

bool TdmMain::GravaChecksum_LPRAX021(const QString &unidadeId, bool emTransacao)
{
    static const QString kTag = QStringLiteral("uDmMain - GravaChecksum_LPRAX021 - 001 - ");
    // The links live in the registry, whatever the history mode.
    const ModoCadastro cadastro(*this);
    if (!emTransacao) {
        QString usuario;
        if (!IniciaTransacao(usuario)) {
            GravaLogErro(kTag + m_erroInicio);
            return false;
        }
        ReiniciaConsulta(true);
    }

    // Joined, the links are read in the caller's transaction: rows it renamed
    // are seen there only.
    db::Query &leitura = emTransacao ? qryUpdates2 : qryConsulta1;
    const bool todos = unidadeId.trimmed().isEmpty();
    try {
        // The whole list is read before the first rewrite, so the cursor
        // never walks rows this routine changes.
        QList<LinhaVinculo> linhas;
        leitura.close();
        leitura.setSql(QStringLiteral(
                           "select unidade_id, prof_id, cod_cbo, ind_vinc, tp_wux_nao_wux, cghoraoutr, "
                           "cg_horaamb, cghorahosp, conselhoid, n_registro, sg_uf_crm, tp_preceptor, "
                           "tp_residente from lprax021")
                       + (todos ? QString() : QStringLiteral(" where unidade_id = :unidade_id")));
        if (!todos)
            leitura.setText(QStringLiteral("unidade_id"), unidadeId);
        leitura.open();
        // The columns by their place in the select list above.
        while (!leitura.eof()) {
            LinhaVinculo l;
            l.unidade_id = leitura.asString(0);
            l.prof_id = leitura.asString(1);
            l.cod_cbo = leitura.asString(2);
            l.ind_vinc = leitura.asString(3);
            l.tp_wux_nao_wux = leitura.asString(4);
            TVinculoProf &v = l.vinculo;
            v.unidade_id = l.unidade_id.trimmed();
            v.prof_id = l.prof_id.trimmed();
            v.cod_cbo = l.cod_cbo.trimmed();
            v.ind_vinc = l.ind_vinc.trimmed();
            v.tp_wux_nao_wux = l.tp_wux_nao_wux.trimmed();
            v.cghoraoutr = leitura.asString(5).trimmed();
            v.cg_horaamb = leitura.asString(6).trimmed();
            v.cghorahosp = leitura.asString(7).trimmed();
            v.conselhoid = leitura.asString(8).trimmed();
            v.n_registro = leitura.asString(9).trimmed();
            v.sg_uf_crm = leitura.asString(10).trimmed();
            v.tp_preceptor = leitura.asString(11).trimmed();
            v.tp_residente = leitura.asString(12).trimmed();
            linhas << std::move(l);
            leitura.next();
        }
        leitura.close();

        // The seed is read once for the whole rewrite.
        const quint32 semente = SementeChecksum();
        qryUpdates.close();
        qryUpdates.setSql(QStringLiteral(
            "update lprax021 set checksum = :checksum where unidade_id = :unidade_id and prof_id = :prof_id "
            "and cod_cbo = :cod_cbo and ind_vinc = :ind_vinc and tp_wux_nao_wux = :tp_wux_nao_wux"));
        for (const LinhaVinculo &l : linhas) {
            qryUpdates.setText(QStringLiteral("checksum"), ChecksumComSemente(l.vinculo, semente));
            qryUpdates.setText(QStringLiteral("unidade_id"), l.unidade_id);
            qryUpdates.setText(QStringLiteral("prof_id"), l.prof_id);
            qryUpdates.setText(QStringLiteral("cod_cbo"), l.cod_cbo);
            qryUpdates.setText(QStringLiteral("ind_vinc"), l.ind_vinc);
            qryUpdates.setText(QStringLiteral("tp_wux_nao_wux"), l.tp_wux_nao_wux);
            qryUpdates.exec();
        }
        qryUpdates.close();
    } catch (const db::Error &e) {
        leitura.close();
        qryUpdates.close();
        if (emTransacao) {
            GravaLogErro(kTag + e.message());
            return false;
        }
        const bool ok = DesfazGravacao(kTag, e);
        ReiniciaConsulta(false);
        return ok;
    }
    if (emTransacao)
        return true;
    const bool ok = EncerraGravacao(true, kTag);
    // The read begun for the rewrite ends with it: left open, it would keep
    // every old version of the rewritten links from being cleared until some
    // later routine happened to end it.
    ReiniciaConsulta(false);
    return ok;
}
