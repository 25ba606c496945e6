// A save that moves an establishment away from type 74 (health gym): the
// establishment whose support team names its registry number is due for a
// new consistency, whatever becomes of the save itself.
#include "CargaFixture.h"
#include "GravacaoFixture.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The fixture establishment under another registry number.
TEstabelecimento ComVolk(TEstabelecimento e, const QString &volk)
{
    e.volk = volk;
    e.unidade_id = QStringLiteral("355030") + volk;
    return e;
}

} // namespace

TEST_F(CargaTest, LeavingTypeHealthGymMarksTheEstablishmentOfItsTeamAsChanged)
{
    const struct {
        const char *caso;
        const char *volk, *volkEquipe;
        const char *tipoGravado;   // type stored in lprax004
        const char *tipoEscolhido; // type chosen in the form before Gravar (none: as loaded)
        bool falhaEscrita;         // the write itself fails
        const char *statusEquipe;  // statusmov of the team's establishment afterwards
    } casos[] = {
        {"leaving 74", "2077001", "3077001", "74", "05", false, "1"},
        {"leaving 74, the write failing", "2077002", "3077002", "74", "05", true, "1"},
        {"staying 74", "2077003", "3077003", "74", nullptr, false, "2"},
        {"another type left", "2077004", "3077004", "05", "22", false, "2"},
    };
    insere("nprax010", {{"tp_unid_id", "74"}, {"descricao", "POLO ACADEMIA DA SAUDE"}});
    f->CarregaComboCodigos(f->cmbTpUnidade, 1001070);
    insere("nprax046", {{"tp_equipe", "70"}, {"ds_equipe", "ESF"}});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString volk = QString::fromLatin1(c.volk), volkEquipe = QString::fromLatin1(c.volkEquipe);
        const QString chave = gravaExemplo(ComVolk(Exemplo(), volk));
        const QString chaveEquipe = gravaExemplo(ComVolk(Exemplo(), volkEquipe));
        executa(QStringList{
            QStringLiteral("update lprax004 set tp_unid_id = '%1' where unidade_id = '%2'")
                .arg(QLatin1String(c.tipoGravado), chave),
            QStringLiteral("update lprax004 set statusmov = '2' where unidade_id = '%1'").arg(chaveEquipe)});
        // The support team of the other establishment, linked to this one's
        // registry number.
        const QString area = volk.right(4);
        insere("lprax037", {{"cod_mun", "355030"}, {"cod_area", area.toLatin1().constData()},
                            {"seq_equipe", "00000074"}, {"tp_equipe", "70"},
                            {"unidade_id", chaveEquipe.toLatin1().constData()}});
        insere("lprax077", {{"cod_mun", "355030"}, {"cod_area", area.toLatin1().constData()},
                            {"seq_equipe", "00000074"}, {"volk", c.volk},
                            {"unidade_id", chaveEquipe.toLatin1().constData()}});
        abre(2, chave);
        ASSERT_EQ(f->cmbTpUnidade->currentText().left(2), QLatin1String(c.tipoGravado));
        if (c.tipoEscolhido)
            Escolhe(f->cmbTpUnidade, QString::fromLatin1(c.tipoEscolhido));
        // What the pre-save checks work out from the postal code.
        f->FMunicipioCep = QStringLiteral("355030");
        // The database refuses this establishment's rewrite.
        if (c.falhaEscrita)
            executa(QStringList{QStringLiteral("create exception e_recusa 'recusado'"),
                                QStringLiteral("create trigger t_recusa for lprax004 before update as begin "
                                               "if (new.unidade_id = '%1') then exception e_recusa; end")
                                    .arg(chave)});
        EXPECT_EQ(f->GravaRegistro(false), !c.falhaEscrita) << log().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select statusmov from lprax004 where unidade_id = '%1'").arg(chaveEquipe)),
                  QLatin1String(c.statusEquipe));
        f->CancelaEdicao();
        if (c.falhaEscrita)
            executa(QStringList{QStringLiteral("drop trigger t_recusa"), QStringLiteral("drop exception e_recusa")});
    }
}
