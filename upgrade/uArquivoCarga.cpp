// The load files' catalogue look-ups and their text format.
#include "uAtualizaBasesCarga.h"

#include "Cp1252.h"

#include <QHash>

namespace carga {

extern const TTabelaCarga kTabelasCarga[];
extern const char *const kTabelasHistorico[];
extern const TTabelaCarga kLPRAX042Historico;

std::span<const TTabelaCarga> TabelasCarga()
{
    return {kTabelasCarga, 86};
}

std::span<const char *const> NomesHistorico()
{
    return {kTabelasHistorico, 64};
}

const TTabelaCarga *BuscaTabelaCarga(const QString &nome)
{
    for (const TTabelaCarga &t : TabelasCarga())
        if (nome.compare(QLatin1String(t.nome), Qt::CaseInsensitive) == 0)
            return &t;
    if (nome.compare(QLatin1String(kLPRAX042Historico.nome), Qt::CaseInsensitive) == 0)
        return &kLPRAX042Historico;
    return nullptr;
}

namespace {

bool NoHistorico(const QString &nome)
{
    for (const char *n : NomesHistorico())
        if (nome.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

namespace {

QList<TColunaArquivo> MontaColunasArquivo(const QString &tabela, schema::Base base)
{
    QList<TColunaArquivo> out;
    const TTabelaCarga *t = BuscaTabelaCarga(tabela);
    const schema::Tabela *s = schema::BuscaTabela(tabela);
    if (!t || !s)
        return out;
    const bool historico = base == schema::Base::Historico;
    if (historico ? !NoHistorico(tabela) : t == &kLPRAX042Historico)
        return out;
    const QList<schema::Coluna> naBase = schema::ColunasNaBase(*s, base);
    auto busca = [&](const QString &nome) -> const schema::Coluna * {
        for (const schema::Coluna &c : naBase)
            if (nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    QStringList nomes;
    QStringList constantes;
    for (const TColunaCarga &c : t->colunas) {
        // The history keeps no checksum of a link.
        if (historico && tabela.compare(QLatin1String("LPRAX021"), Qt::CaseInsensitive) == 0
            && QLatin1String(c.nome) == QLatin1String("checksum"))
            continue;
        nomes << QString::fromLatin1(c.nome);
        constantes << (c.constante ? QString::fromLatin1(c.constante) : QString());
    }
    if (historico && t != &kLPRAX042Historico) {
        nomes << QStringLiteral("cmpt_ini") << QStringLiteral("cmpt_fim") << QStringLiteral("dt_hist");
        constantes << QString() << QString() << QString();
    }
    for (int i = 0; i < nomes.size(); ++i) {
        const schema::Coluna *c = busca(nomes[i]);
        if (!c)
            return {}; // a catalogue column the schema does not know: caught by the tests
        out.append({nomes[i].toUpper(), *c, constantes[i]});
    }
    return out;
}

} // namespace

QList<TColunaArquivo> ColunasArquivo(const QString &tabela, schema::Base base)
{
    // The check asks once per line: the catalogue is built once per table.
    static QHash<QString, QList<TColunaArquivo>> feitas;
    const QString chave = tabela.toUpper() + u'|' + QString::number(int(base));
    auto it = feitas.constFind(chave);
    if (it == feitas.constEnd())
        it = feitas.insert(chave, MontaColunasArquivo(tabela, base));
    return *it;
}

QString OrdemArquivo(const QString &tabela, schema::Base)
{
    const TTabelaCarga *t = BuscaTabelaCarga(tabela);
    return t ? QString::fromLatin1(t->ordem) : QString();
}

bool EscreveValor(QByteArray &linha, const QString &valor)
{
    for (const QChar ch : valor) {
        switch (ch.unicode()) {
        case '\\': linha += "\\\\"; continue;
        case '\t': linha += "\\t"; continue;
        case '\r': linha += "\\r"; continue;
        case '\n': linha += "\\n"; continue;
        default: break;
        }
        const char b = platform::toCp1252(char32_t(ch.unicode()));
        if (b == '?' && ch != u'?')
            return false;
        linha += b;
    }
    return true;
}

TEscritorCarga::TEscritorCarga(const QString &caminho) : m_arquivo(caminho) {}

bool TEscritorCarga::abre(QString *erro)
{
    if (m_arquivo.open(QIODevice::WriteOnly))
        return true;
    *erro = m_arquivo.fileName() + QStringLiteral(": ") + m_arquivo.errorString();
    return false;
}

bool TEscritorCarga::escreve(const QStringList &valores, QString *erro)
{
    QByteArray linha;
    for (int i = 0; i < valores.size(); ++i) {
        if (i)
            linha += '\t';
        if (!EscreveValor(linha, valores[i])) {
            *erro = QStringLiteral("%1, linha %2: caractere fora do código de página ANSI no valor %3")
                        .arg(m_arquivo.fileName())
                        .arg(m_linhas + 1)
                        .arg(i + 1);
            return false;
        }
    }
    linha += "\r\n";
    if (m_arquivo.write(linha) != linha.size()) {
        *erro = m_arquivo.fileName() + QStringLiteral(": ") + m_arquivo.errorString();
        return false;
    }
    ++m_linhas;
    return true;
}

bool TEscritorCarga::conclui(QString *erro)
{
    // A file that was not written whole (a full disk) never takes the
    // place of the load file.
    if (m_arquivo.commit())
        return true;
    *erro = m_arquivo.fileName() + QStringLiteral(": ") + m_arquivo.errorString();
    return false;
}

void TEscritorCarga::cancela()
{
    m_arquivo.cancelWriting();
    if (m_arquivo.isOpen())
        m_arquivo.commit(); // discards, since writing was cancelled
}

TLeitorCarga::TLeitorCarga(const QString &caminho, int colunas) : m_arquivo(caminho), m_colunas(colunas) {}

bool TLeitorCarga::abre(QString *erro)
{
    if (m_arquivo.open(QIODevice::ReadOnly))
        return true;
    *erro = m_arquivo.fileName() + QStringLiteral(": ") + m_arquivo.errorString();
    return false;
}

QString TLeitorCarga::falha(const QString &motivo) const
{
    return QStringLiteral("%1, linha %2: %3").arg(m_arquivo.fileName()).arg(m_linha).arg(motivo);
}

bool TLeitorCarga::proxima(QStringList &valores, QString *erro)
{
    erro->clear();
    valores.clear();
    if (m_arquivo.atEnd())
        return false;
    const QByteArray bruta = m_arquivo.readLine();
    ++m_linha;
    if (!bruta.endsWith("\r\n")) {
        *erro = falha(QStringLiteral("linha incompleta (sem CR LF)"));
        return false;
    }
    const QByteArrayView linha(bruta.constData(), bruta.size() - 2);
    // A value is gathered as its file bytes with the escapes undone (each
    // escape stands for one ASCII byte) and converted once, whole.
    QByteArray &bytes = m_valor;
    bytes.resize(0);
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(linha[i]);
        switch (b) {
        case '\t':
            valores << platform::fromCp1252(bytes);
            bytes.resize(0);
            continue;
        case '\r':
        case '\n':
            *erro = falha(QStringLiteral("quebra de linha dentro de um valor"));
            return false;
        case '\\': {
            const char e = ++i < linha.size() ? linha[i] : '\0';
            switch (e) {
            case '\\': bytes += '\\'; break;
            case 't': bytes += '\t'; break;
            case 'r': bytes += '\r'; break;
            case 'n': bytes += '\n'; break;
            default:
                *erro = falha(QStringLiteral("sequência de escape inválida"));
                return false;
            }
            continue;
        }
        case 0x81:
        case 0x8D:
        case 0x8F:
        case 0x90:
        case 0x9D:
            *erro = falha(QStringLiteral("byte 0x%1 fora do código de página ANSI").arg(b, 2, 16, QLatin1Char('0')));
            return false;
        default:
            bytes += char(b);
        }
    }
    const QString valor = platform::fromCp1252(bytes);
    valores << valor;
    if (valores.size() != m_colunas) {
        *erro = falha(QStringLiteral("%1 valores, a tabela tem %2 colunas").arg(valores.size()).arg(m_colunas));
        return false;
    }
    return true;
}

} // namespace carga
