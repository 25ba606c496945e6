// Where the establishment lies: the map dialog, the coordinates kept in the
// registry and their upload to the central service.
#include "uModBasico.h"

#include "IAtlzCrd1.h"
#include "uCriptografia.h"
#include "uDlgCoordenadas.h"
#include "uDmCadastros.h"
#include "uLogErro.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

void TfrmModBasico::LigaEventosLocalizacao()
{
    connect(toolBtnAux5, &QToolButton::clicked, this, &TfrmModBasico::toolBtnAux5Click);
}

void TfrmModBasico::toolBtnAux5Click()
{
    // An establishment never saved has no row to hold coordinates.
    if (FEstabelecimento.unidade_id.trimmed().isEmpty())
        return;
    auto dialogo = std::make_unique<TfrmDlgCoordenadas>(this);
    dialogo->MostraLocalizacao(FEstabelecimento.nu_latitude, FEstabelecimento.nu_longitude, edtNoVolk->text(),
                               edtNomeFantasia->text(), edtLogradouro->text(), edtNoLogradouro->text(),
                               edtBairro->text(), edtNomeMun->text(), edtUf->text(), FEstabelecimento.unidade_id);
    dialogo->exec();
}

void TfrmModBasico::GravaLocalizacao(const QString &latitude, const QString &longitude)
{
    if (MensagemPadrao(4, QStringLiteral(
                              "ATENÇÃO : Para o ORVANE, a localização geográfica informada e confirmada é a que "
                              "passará a prevalecer na base Federal e, que será utilizada para ações em saúde no "
                              "nível Federal, Estadual, Municipal e Distrito Federal. Confirma essa alteração ?"))
        != 1)
        return;
    const QString dt_atu_geo = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString no_usuario_geo = FUsuario;
    // A failed write is in the error log already; the record keeps what
    // it had and nothing goes to the central service.
    if (!dmCadastros
        || !dmCadastros->GravaDadosGeolocalizacao(FEstabelecimento.unidade_id, latitude, longitude, dt_atu_geo,
                                                  no_usuario_geo, &FEstabelecimento.selo))
        return;

    bool federal = false;
    const QString volk = FEstabelecimento.volk.trimmed();
    if (!volk.isEmpty()) {
        const QString params = CriptografaTexto(QStringLiteral("VOLK:") + volk + QStringLiteral(";LAT:") + latitude
                                                + QStringLiteral(";LNG:") + longitude + QLatin1Char(';'));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool ok = false;
        const QString resultado = IAtlzCrd().atlz(params, &ok);
        QApplication::restoreOverrideCursor();
        // Only this exact answer says the federal base took the position.
        federal = ok && resultado == QLatin1String("ok");
        if (ok && !federal)
            GravaLogErro(QStringLiteral("uModBasico - GravaLocalizacao - 001 - the coordinates service did not "
                                        "take the position of %1: it answered \"%2\"")
                             .arg(volk, resultado.left(200)));
    }
    MensagemPadrao(1, QStringLiteral("Latitude: ") + latitude + QLatin1Char('\r') + QStringLiteral("Longitude: ")
                          + longitude + QStringLiteral("\r\r")
                          + (federal ? QStringLiteral("Localização geográfica gravada com sucesso na base LOCAL e "
                                                      "na base FEDERAL.")
                                     : QStringLiteral("Localização geográfica gravada com sucesso.")));
    // A later save of the establishment writes these columns from the record.
    FEstabelecimento.nu_latitude = latitude;
    FEstabelecimento.nu_longitude = longitude;
    FEstabelecimento.dt_atu_geo = dt_atu_geo;
    FEstabelecimento.no_usuario_geo = no_usuario_geo;
}
