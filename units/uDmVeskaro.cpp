#include "uDmVeskaro.h"

#include "uDlgPadrao.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include "Folders.h"

#include <QDir>
#include <QFileInfo>

TDmVeskaro *DmVeskaro = nullptr;

TDmVeskaro::TDmVeskaro(const QString &arquivoPrograma) : m_arquivoPrograma(arquivoPrograma) {}

TDmVeskaro::~TDmVeskaro()
{
    if (DmVeskaro == this)
        DmVeskaro = nullptr;
}

bool TDmVeskaro::EdicaoCompleta(const QString &arquivoPrograma)
{
    // Program files of this platform carry no extension.
    const QString nome = QFileInfo(arquivoPrograma).fileName().toUpper();
    return nome == QLatin1String("ZARVO.EXE") || nome == QLatin1String("ZARVO");
}

bool TDmVeskaro::DataModuleCreate()
{
    if (EdicaoCompleta(m_arquivoPrograma))
        return true;

    if (!QDir(platform::programDir() + QStringLiteral("Java/Transmissor")).exists()) {
        MensagemSimples(QStringLiteral("ATENÇÃO : \r\rArquivos necessários para utilização do ZARVO não "
                                       "localizados, favor reinstalar o ZARVO Veskaro."));
        return false;
    }

    QString usuario;
    if (!dmMain->IniciaTransacao(usuario))
        return true;
    db::Query &q = dmMain->qryUpdates;
    try {
        q.close();
        q.setSql(QStringLiteral("select count(*) from PRAXGEST"));
        q.open();
        const bool vazio = q.eof() || q.asInt(0) == 0;
        q.close();
        if (vazio) {
            q.setSql(QStringLiteral("insert into PRAXGEST (cod_mun, nomegestor, indgestor) "
                                    "values ('999999', 'VESKARO', '2')"));
            q.exec();
            q.close();
            // The version date goes in as the reduced edition has always
            // written it, in plain text.
            q.setSql(QStringLiteral("update CPRAX000 set versao = '3.1.70', versao_ant = '3.1.20', "
                                    "dt_versao = '11/09/2015'"));
            q.exec();
            q.close();
        }
    } catch (const db::Error &e) {
        q.close();
        GravaLogErro(QStringLiteral("uDmVeskaro - DataModuleCreate - 001 - Erro ao tentar gravar na TABELA "
                                    "PRAXGEST - ")
                     + e.message());
        MensagemSimples(QStringLiteral("Erro ao tentar gravar na TABELA PRAXGEST - ") + e.message());
    }
    // A statement that succeeded before a failing one stays.
    try {
        dmMain->FinalizaTransacao(true);
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmVeskaro - DataModuleCreate - 002 - ") + e.message());
    }
    return true;
}
