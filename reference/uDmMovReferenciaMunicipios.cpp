// The bases that change more than one national table and bring follow-up
// work in the registry: the municipalities with the manager's type, the
// postal codes of the postal-code database, and the legal natures with the
// legal nature of the registry's establishments and maintainers.
#include "uLeituraReferencia.h"

#include "Cp1252.h"
#include "uDmCadastros.h"
#include "uDmConsultas.h"
#include "uDmMain.h"
#include "uLogErro.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSet>

using referencia::Conversao;
using referencia::Layout;
using referencia::Leitura;
using referencia::TCampo;
using referencia::TLayout;

namespace {

// Every value is trimmed, and the fields cover columns 1 to 103 without a gap. The first entry is
// also the key of the load: ImportarMunicipiosBrasil matches on cod_mun and cuts columns 1 to 6
// itself, so moving it means changing that cut too.
const TCampo kMunicipios[] = {
    {1, 6, "cod_mun", Conversao::Aparado},          {7, 40, "nome_mun", Conversao::Aparado},
    {47, 2, "uf", Conversao::Aparado},              {49, 1, "tp_pleno_origem", Conversao::Aparado},
    {50, 1, "tp_cadastro", Conversao::Aparado},     {51, 1, "tp_envia", Conversao::Aparado},
    {52, 1, "tp_cib_vuj", Conversao::Aparado},      {53, 1, "tp_envia_volk", Conversao::Aparado},
    {54, 1, "tp_pacto", Conversao::Aparado},        {55, 6, "cmpt_ini_pacto", Conversao::Aparado},
    {61, 6, "cmpt_fim_pacto", Conversao::Aparado},  {67, 6, "cmpt_ini_cib_vuj", Conversao::Aparado},
    {73, 6, "cmpt_fim_cib_vuj", Conversao::Aparado}, {79, 1, "tp_mac", Conversao::Aparado},
    {80, 6, "densidade_demog", Conversao::Aparado}, {86, 6, "populacao", Conversao::Aparado},
    {92, 6, "cmpt_ini_mac", Conversao::Aparado},    {98, 6, "cmpt_ult_base_env", Conversao::Aparado},
};

// Ends at column 139, nu_portaria taking the last 100. All values are trimmed, so unused width
// does not reach the table.
const TCampo kIncentivosMunicipais[] = {
    {1, 6, "co_municipio", Conversao::Aparado}, {7, 10, "dt_portaria", Conversao::Aparado},
    {17, 6, "cmtp_inicio", Conversao::Aparado}, {23, 6, "cmtp_fim", Conversao::Aparado},
    {29, 10, "co_incentivo", Conversao::Aparado}, {39, 1, "tp_incentivo", Conversao::Aparado},
    {40, 100, "nu_portaria", Conversao::Aparado},
};

const TCampo kNaturezas[] = {{1, 14, "nu_cnpj"}, {15, 4, "co_natureza_jur"}, {19, 2, "co_esfera_adm"}};

const TCampo kOngs[] = {{1, 14, "nu_cnpj_ong"}, {15, 60, "no_fantasia_ong"}, {75, 100, "no_razao_social_ong"}};

const TLayout kLayNprax005 = Layout("nprax005", kMunicipios);
const TLayout kLayNprax081 = Layout("nprax081", kIncentivosMunicipais);
const TLayout kLayNprax086 = Layout("nprax086", kNaturezas);
const TLayout kLayNprax087 = Layout("nprax087", kOngs);

// Lets callers move the overall bar without testing each time whether it is in use: it does
// nothing when usa is false or the bar is null.
void Gauge(QProgressBar *gauge, bool usa, int valor)
{
    if (usa && gauge)
        gauge->setValue(valor);
}

} // namespace

// Loads two files in one transaction, then brings the manager's type into line and stamps the
// base. The result is false when the load fails and also when the load succeeds but the manager's
// type cannot be reset.
bool TdmMov::ImportarMunicipiosBrasil(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                      bool usaGeral)
{
    Gauge(gaugeGeral, usaGeral, 0);
    if (usaGeral && gaugeGeral)
        gaugeGeral->setVisible(true);
    const QString data = DataArquivoReferencia(QStringLiteral("municipio.txt"));
    const TLeituraReferencia municipios = Leitura("municipio.txt", kLayNprax005, "Municípios Brasil",
                                                  "ImportarMunicipiosBrasil", "001", true, false);
    const TLeituraReferencia incentivos = Leitura("modifmunicipio.txt", kLayNprax081,
                                                  "Incentivo e Adesão Municipal", "ImportarMunicipiosBrasil", "002",
                                                  false, false);

    // The registry's rows refer to the municipalities through foreign keys
    // that stay in place: each listed municipality is written over its old
    // row or added, and those the list no longer holds are deleted, which
    // the keys refuse while a registry row still names one. The whole base
    // is one transaction, so a load that fails leaves it as it was.
    TLeituraReferencia municipiosLidos = municipios;
    // Collects the codes the file brought, to be compared after the first load with those the
    // table held before it.
    QSet<QString> listados;
    db::Query grava(&dmMain->ibDbMain, &dmMain->ibtUpdates);
    const QStringList nomes = referencia::NomesParametros(kLayNprax005);
    // The plain insert built from the layout becomes an update-or-insert keyed by cod_mun. The
    // replacement is case-sensitive, so it relies on SqlInsercao writing "insert into" in lower
    // case. The statement is set once and only its parameters change with each line.
    grava.setSql(referencia::SqlInsercao(kLayNprax005).replace(QStringLiteral("insert into"),
                                                               QStringLiteral("update or insert into"))
                 + QStringLiteral(" matching (cod_mun)"));
    municipiosLidos.grava = [&](const QString &linha) {
        try {
            referencia::DefineParametros(grava, kLayNprax005, nomes, linha);
            grava.exec();
        } catch (const db::Error &e) {
            GravaLogErro(municipios.prefixo + e.message());
            return false;
        }
        // Noted only after the row was written. The code is trimmed here and in the later
        // comparison, so that padding cannot make a listed municipality look absent and have it
        // deleted.
        listados.insert(platform::trimBlanks(referencia::Corta(linha, 1, 6)));
        return true;
    };
    const bool ok = ExecutaCargaReferencia(QStringLiteral("ImportarMunicipiosBrasil"), [&] {
        if (!ExcluiTabela(QStringLiteral("NPRAX081")))
            return false;
        // Read before the load, because afterwards old and new rows could not be told apart. With
        // 100, 200 and 300 in the table and 200, 300 and 400 in the file, 200 and 300 are updated,
        // 400 is added and 100 is deleted.
        QStringList anteriores;
        {
            db::Query q(&dmMain->ibDbMain, &dmMain->ibtUpdates);
            q.setSql(QStringLiteral("select cod_mun from nprax005"));
            q.open();
            for (; !q.eof(); q.next())
                anteriores << q.asString(0);
        }
        int passo = 0;
        // The cast to const gives both pointers the same type, which a braced list needs in order
        // to compile, as municipiosLidos is not constant and incentivos is.
        for (const TLeituraReferencia *l : {&std::as_const(municipiosLidos), &incentivos}) {
            referencia::MostraTitulo(label, gaugeArquivo, l->titulo);
            if (!CarregaArquivoReferencia(*l, label, gaugeArquivo))
                return false;
            // The deletion belongs to the first file: it needs listados complete, and it runs
            // before the incentives are loaded. A deletion refused by the database is logged and
            // returns false for the whole load.
            if (++passo == 1) {
                try {
                    db::Query exclui(&dmMain->ibDbMain, &dmMain->ibtUpdates);
                    exclui.setSql(QStringLiteral("delete from nprax005 where cod_mun = :cod_mun"));
                    for (const QString &codMun : std::as_const(anteriores)) {
                        if (listados.contains(platform::trimBlanks(codMun)))
                            continue;
                        exclui.setText(QStringLiteral("cod_mun"), codMun);
                        exclui.exec();
                    }
                } catch (const db::Error &e) {
                    GravaLogErro(municipios.prefixo + e.message());
                    return false;
                }
            }
            Gauge(gaugeGeral, usaGeral, passo == 1 ? 33 : 67);
        }
        return true;
    });
    grava.close();
    // The manager's type follows the pact of its municipality.
    bool resultado = ok;
    if (ok && dmConsultas) {
        // The manager is read afresh into m_gestor before the test. Only types "3" and "7" are
        // looked at, and only when the municipality just loaded has tp_pacto "S" is ZeraIndGestor
        // called; a missing dmCadastros then counts as a failure. CarregaGestor comes last, after
        // any such change.
        dmConsultas->RetornaGestor(m_gestor);
        if (m_gestor.indgestor == QLatin1String("3") || m_gestor.indgestor == QLatin1String("7")) {
            QString codMun, tpPacto;
            dmConsultas->RetornaMunicipioGestor(codMun);
            dmConsultas->BuscaTpPacto(codMun, tpPacto);
            if (tpPacto == QLatin1String("S") && !(dmCadastros && dmCadastros->ZeraIndGestor()))
                resultado = false;
        }
        dmConsultas->CarregaGestor(m_gestor);
    }
    // Only a base that loaded is called current in the catalogue.
    if (resultado)
        Grava_CPRAX001(QStringLiteral("05"), data);
    if (gaugeArquivo)
        gaugeArquivo->setValue(100);
    Gauge(gaugeGeral, usaGeral, 100);
    return resultado;
}

// Updates the postal codes from one of two files, chosen by INFO.TXT, and returns true only if the
// whole update went through. Without INFO.TXT it returns false and logs nothing, whereas a missing
// data file is logged.
bool TdmMov::AtualizaTabelaCEP(QLabel *label)
{
    referencia::MostraTexto(label, QStringLiteral("Aguarde : atualizando arquivo de CEP Brasil"));
    const QString info = ArquivoReferencia(QStringLiteral("INFO.TXT"));
    if (!QFileInfo::exists(info))
        return false;
    referencia::TArquivoTexto arquivoInfo;
    QString primeira;
    if (!arquivoInfo.Abre(info))
        return false;
    arquivoInfo.Proxima(primeira);
    // Column 30 of the first line decides: "2" means a full base in CEP.txt, which replaces the
    // table, and anything else a list of changes in CEPALTERADO.txt.
    const bool completa = referencia::Corta(primeira, 30, 1) == QLatin1String("2");

    const QString tag = QStringLiteral("uDmMov - AtualizaTabelaCEP - ")
                        + (completa ? QStringLiteral("002 - ") : QStringLiteral("003 - "));
    const QString nome = completa ? QStringLiteral("CEP.txt") : QStringLiteral("CEPALTERADO.txt");
    referencia::TArquivoTexto arquivo;
    if (!arquivo.Abre(ArquivoReferencia(nome))) {
        GravaLogErro(tag + QStringLiteral("Arquivo não encontrado: ") + nome);
        return false;
    }
    QString usuario;
    // Begun only after the data file has been opened, so the early returns above leave no
    // transaction pending.
    if (!dmMain->IniciaTransacaoCep(usuario)) {
        GravaLogErro(tag + QStringLiteral("a transação não pôde ser iniciada"));
        return false;
    }
    // The whole update is one transaction of the postal-code database: a
    // full base never leaves the table emptied, a list of changes never
    // half applied.
    bool ok = true;
    // Holds the log prefix of the statement in progress. It changes to "001" while the table is
    // being emptied and back to the file's own prefix for the rows, so the single catch below can
    // name the step.
    QString etapa = tag;
    try {
        db::Query exclui(&dmMain->ibDbCep, &dmMain->ibTCep);
        db::Query insere(&dmMain->ibDbCep, &dmMain->ibTCep);
        insere.setSql(QStringLiteral("insert into lprax001 (cod_cep, uf, cod_mun) values (:cod_cep, :uf, :cod_mun)"));
        QString linha;
        int lidas = 0;
        if (completa) {
            etapa = QStringLiteral("uDmMov - AtualizaTabelaCEP - 001 - ");
            exclui.setSql(QStringLiteral("delete from lprax001"));
            exclui.exec();
            etapa = tag;
            // Tab-separated values: cod_cep, uf, cod_mun; a value the line
            // lacks is empty, values past the third are not read.
            while (arquivo.Proxima(linha)) {
                if (linha.isEmpty())
                    continue;
                // A line of 12345678, XX and 123456 parted by tabs fills the three parameters in
                // that order; with the last value missing, cod_mun is set to an empty text instead
                // of keeping the previous line's value.
                const QStringList valores = linha.split(QLatin1Char('\t'));
                insere.setText(QStringLiteral("cod_cep"), valores.value(0, QStringLiteral("")));
                insere.setText(QStringLiteral("uf"), valores.value(1, QStringLiteral("")));
                insere.setText(QStringLiteral("cod_mun"), valores.value(2, QStringLiteral("")));
                insere.exec();
                // Handing control to the event loop every 1000 rows keeps the window responding
                // during a long load.
                if (++lidas % 1000 == 0)
                    QCoreApplication::processEvents();
            }
        } else {
            exclui.setSql(QStringLiteral("delete from lprax001 where cod_cep = :cod_cep and cod_mun = :cod_mun"));
            while (arquivo.Proxima(linha)) {
                // Fixed columns here, not tabs: code in 1 to 8, state in 10 and 11, municipality
                // in 13 to 18, action in 20. An example is "12345678 XX 123456 I".
                const QString cep = referencia::Corta(linha, 1, 8);
                const QString codMun = referencia::Corta(linha, 13, 6);
                exclui.setText(QStringLiteral("cod_cep"), cep);
                exclui.setText(QStringLiteral("cod_mun"), codMun);
                // The pair is deleted whatever the action, and added again only for "I". An
                // inclusion thus replaces a row already there instead of doubling it, and any
                // other action amounts to a removal.
                exclui.exec();
                if (referencia::Corta(linha, 20, 1) == QLatin1String("I")) {
                    insere.setText(QStringLiteral("cod_cep"), cep);
                    insere.setText(QStringLiteral("uf"), referencia::Corta(linha, 10, 2));
                    insere.setText(QStringLiteral("cod_mun"), codMun);
                    insere.exec();
                }
                if (++lidas % 1000 == 0)
                    QCoreApplication::processEvents();
            }
        }
    } catch (const db::Error &e) {
        GravaLogErro(etapa + e.message());
        ok = false;
    }
    try {
        // Ending the transaction can itself fail, so it has its own catch: the update is then
        // ended again as failed, and ok becomes false so that the caller is not told of a success.
        dmMain->FinalizaTransacaoCep(ok);
    } catch (const db::Error &e) {
        GravaLogErro(tag + e.message());
        try {
            dmMain->FinalizaTransacaoCep(false);
        } catch (const db::Error &) {
            // Left to the next begin, which discards it.
        }
        ok = false;
    }
    return ok;
}

bool TdmMov::ImportarNatureza_Juridica(QLabel *label, QProgressBar *gaugeArquivo, QProgressBar *gaugeGeral,
                                       bool usaGeral)
{
    Gauge(gaugeGeral, usaGeral, 0);
    if (usaGeral && gaugeGeral)
        gaugeGeral->setVisible(true);
    const QString data = DataArquivoReferencia(QStringLiteral("ESTNATJURBRASIL.txt"));
    const TLeituraReferencia naturezas = Leitura("ESTNATJURBRASIL.txt", kLayNprax086, "Natureza Jurídica",
                                                 "ImportarNatureza_Juridica", "001", true, true);
    const TLeituraReferencia ongs = Leitura("CNPJONGSBRASIL.txt", kLayNprax087, "ONG/OS/OSCIP",
                                            "ImportarNatureza_Juridica", "002", true, true);
    // The organisations are kept only where the registry has an
    // establishment of type '70'.
    const bool tipo70 = dmConsultas && dmConsultas->ExisteEstabTipo70();

    // Shared by both files: shows the title, then loads, and passes on the loader's result.
    auto carrega = [&](const TLeituraReferencia &l) {
        referencia::MostraTitulo(label, gaugeArquivo, l.titulo);
        return CarregaArquivoReferencia(l, label, gaugeArquivo);
    };
    bool ok = ExecutaCargaReferencia(QStringLiteral("ImportarNatureza_Juridica"), [&] {
        referencia::MostraTexto(label, QStringLiteral("Aguarde, preparando as tabelas..."));
        // Both tables are emptied inside the load, before either file is read, and a failure on
        // the first leaves the second untouched.
        if (!ExcluiTabela(QStringLiteral("NPRAX086")) || !ExcluiTabela(QStringLiteral("NPRAX087")))
            return false;
        if (!carrega(naturezas))
            return false;
        Gauge(gaugeGeral, usaGeral, 50);
        // Without a type '70' establishment, or without dmConsultas, nprax087 stays empty and the
        // load still counts as complete; only the title is shown for the second file.
        if (!tipo70) {
            referencia::MostraTitulo(label, gaugeArquivo, ongs.titulo);
            return true;
        }
        return carrega(ongs);
    });
    // The registry's legal natures follow only a base that loaded and is
    // stamped current.
    ok = ok && Grava_CPRAX001(QStringLiteral("07"), data);
    // Each step runs only if the one before it succeeded, so the establishments come before the
    // maintainers and a failure anywhere makes the result false.
    ok = ok && dmMain->AtualizaNaturezaJuridica_LPRAX004()
         && dmMain->AtualizaNaturezaJuridica_LPRAX004_EstabPessoaFisica()
         && dmMain->AtualizaNaturezaJuridica_LPRAX005();
    // The bars are filled on failure too; the outcome is told by the return value, not by them.
    if (gaugeArquivo)
        gaugeArquivo->setValue(100);
    Gauge(gaugeGeral, usaGeral, 100);
    return ok;
}
