/*
 * Turns fixture files into lists of SQL statements and opens no connection itself; executaCada
 * hands each statement to the caller's callback. The establishment file is split by whether a line
 * holds the fixture's quoted id: lines without it count as reference rows, lines with it are the
 * template for a new establishment. The reference list has to run first, since the other rows
 * stand on it.
 */
#include "ConsistentesSql.h"

#include <QFile>

#include <gtest/gtest.h>

#include <exception>

namespace consistentes {

namespace {

// The SQL quotes are part of the search text, so the short form below does not match inside this
// longer one.
const QString kUnidadeFixture = QStringLiteral("'3550302688573'");
const QString kVolkFixture = QStringLiteral("'2688573'");

QString arquivoEstabelecimento()
{
    return QStringLiteral(ZARVO_FIXTURES_DIR "/consistencia/estabelecimento.sql");
}

} // namespace

QStringList comandosArquivo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file marks the test as failed without stopping it, and the caller goes on
        // with an empty list.
        ADD_FAILURE() << arquivo.toStdString();
        return {};
    }
    QStringList comandos;
    for (const QString &linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        QString comando = linha.trimmed();
        if (comando.isEmpty() || comando.startsWith(QLatin1String("--")))
            continue;
        if (comando.endsWith(u';'))
            comando.chop(1);
        comandos << comando;
    }
    return comandos;
}

void executaCada(const QStringList &comandos, const std::function<void(const QString &)> &executa)
{
    for (const QString &comando : comandos) {
        try {
            executa(comando);
        } catch (const std::exception &e) {
            // A duplicate key is recognised by Firebird's message text; any other error is
            // rethrown and the remaining statements do not run.
            if (!QString::fromUtf8(e.what()).contains(QLatin1String("PRIMARY or UNIQUE")))
                throw;
        }
    }
}

QStringList comandosReferencias()
{
    QStringList comandos;
    for (const QString &c : comandosArquivo(QStringLiteral(ZARVO_FIXTURES_DIR "/cadastros/referencia.sql"))) {
        if (!c.startsWith(QLatin1String("insert into lprax018 "), Qt::CaseInsensitive))
            comandos << c;
    }
    for (const QString &c : comandosArquivo(arquivoEstabelecimento())) {
        if (!c.contains(kUnidadeFixture))
            comandos << c;
    }
    return comandos;
}

QStringList comandosEstabelecimento(const QString &unidadeId, const QString &statusmov, const QString &motivo)
{
    QStringList comandos;
    for (QString c : comandosArquivo(arquivoEstabelecimento())) {
        if (!c.contains(kUnidadeFixture) || c.startsWith(QLatin1String("insert into lprax021 "), Qt::CaseInsensitive))
            continue;
        c.replace(kUnidadeFixture, u'\'' + unidadeId + u'\'');
        // The short form is the id's last seven characters: 3550302688573 gives 2688573.
        c.replace(kVolkFixture, u'\'' + unidadeId.right(7) + u'\'');
        comandos << c;
    }
    // Comes last because it updates the row that the statements above insert.
    comandos << QStringLiteral("update lprax004 set statusmov = '%2', cd_motivo_desab = '%3' where unidade_id = '%1'")
                    .arg(unidadeId, statusmov, motivo);
    return comandos;
}

QString comandoProfissional(const QString &profId, const QString &statusmov, int numero)
{
    return QStringLiteral("insert into lprax018 (prof_id, cpf_prof, nome_prof, nome_mae, data_nasc, cod_mun, sexo, "
                          "num_ident, sigla_est, codorgemis, dtemiident, logradouro, numero, complement, bairrodist, "
                          "cod_cep, codescolar, ind_nacio, status, statusmov, usuario) values ('%1', '%2', "
                          "'JOAO CARLOS PEREIRA', 'ANA LUCIA PEREIRA', '1980-05-10', '355030', 'M', '123456789', "
                          "'SP', '10', '2000-01-15', 'RUA DA CONSOLACAO', '100', 'APTO 12', 'CERQUEIRA CESAR', "
                          "'01301000', '08', '1', '1', '%3', 'TESTE')")
        .arg(profId, cpf(numero), statusmov);
}

QString cpf(int numero)
{
    // A numero from 0 to 799999999 keeps the base at nine digits, and different numbers give
    // different bases.
    QString d = QStringLiteral("%1").arg(200000000 + numero, 9, 10, QLatin1Char('0'));
    for (int tamanho = 9; tamanho <= 10; ++tamanho) {
        int soma = 0;
        for (int i = 0; i < tamanho; ++i)
            soma += d.at(i).digitValue() * (tamanho + 1 - i);
        // For numero 1 the base 200000001 sums to 22 and 220 % 11 is 0; the ten digits then sum to
        // 25 and 250 % 11 is 8, giving 20000000108. For numero 7 the first remainder is 10,
        // written as 0 to stay one digit.
        const int resto = soma * 10 % 11;
        d += QString::number(resto == 10 ? 0 : resto);
    }
    return d;
}

} // namespace consistentes
