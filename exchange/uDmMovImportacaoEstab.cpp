// The import's establishment steps: the establishments of an archive, the
// maintainers, banks, agencies and the sender's station data they come with,
// the establishments' satellite tables and the exclusion journal.
#include "uDmMov.h"

#include "uCampos.h"
#include "uDmCadastros.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <cmath>

namespace {

// Each step asks this first, because an archive may lack a package: a missing optional file skips
// its section, while a file that is present but cannot be read fails the step.
bool Existe(const QString &arquivo) { return QFileInfo::exists(arquivo); }

// A null label is accepted, but pending events are processed either way. That lets the window
// repaint during a long import, and it also means other Qt event handlers can run in the middle of
// a step.
void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

using movimento::Progresso;

// Both strings are held as plain char data. The package name is ASCII and goes through
// QLatin1String, but the label has accents and must be read with QString::fromUtf8.
struct Satelite {
    const char *pacote, *rotulo;
};
// The array order is the import order, and its size is the divisor for the gauge. The entries
// carry no extension: ImportaSatelites appends ".xml", so "lprax012" is looked up as lprax012.xml.
// A new satellite table needs only a new entry here.
const Satelite kSatelites[] = {
    {"lprax012", "Diálise"},
    {"lprax006", "Atendimento Prestado"},
    {"lprax007", "Gestão"},
    {"lprax002", "Leitos"},
    {"lprax013", "Quimioterapia"},
    {"lprax008", "Rejeitos"},
    {"lprax009", "Serviços de Apoio"},
    {"lprax014", "Comissões"},
    {"lprax015", "Instalações Físicas"},
    {"lprax019", "Serviços Referenciados"},
    {"lprax020", "Equipamentos"},
    {"lprax027", "Hemoterapia"},
    {"lprax032", "Serviços Especializados"},
    {"lprax034", "Cooperativas"},
    {"lprax045", "Habilitações"},
    {"lprax046", "Regras Contratuais"},
    {"lprax051", "Contrato de Gestão / Metas"},
    {"lprax052", "Subtipo de Estabelecimento"},
    {"lprax053", "Incentivos"},
    {"lprax056", "Endereço Complementar"},
    {"lprax058", "Conta Corrente"},
    {"lprax065", "Aldeia / Pólo Base"},
    {"lprax066", "Convênios / Contratos"},
    {"lprax069", "InfraEstrutura de Informática"},
    {"lprax072", "Adesão"},
    {"lprax073", "Representante Legal"},
    {"lprax078", "Vinculação de Pontos de Telessaude"},
    {"lprax079", "Organização Parceira"},
    {"lprax080", "Base descentralizada"},
    {"lprax081", "SAMU 192"},
    {"lprax098", "Horário de Funcionamento do Estabelecimento"},
};

} // namespace

// For each row, finds the local establishment it corresponds to, checks that the sender manages
// both, then either marks the local one (modo "P") or deletes and rewrites it. Along the way it
// fills m_escopo with the keys and maintainer CNPJs that ImportaCadastrosGerais and
// ImportaSatelites read, so it has to run before them. Returns 0, or 17, 11 or 6 according to what
// failed; estabelecimentos is raised only for rows that were rewritten.
int TdmMov::ImportaEstabelecimentos(QProgressBar *gauge, QLabel *label, const QString &modo, int &estabelecimentos)
{
    packet::Packet p;
    QString erro;
    // There is no Existe check here, unlike the other packages: without a readable lprax004.xml
    // the step fails with 17.
    if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax004.xml")), p, erro)) {
        GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 001 - ") + erro);
        return 17;
    }
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return 17;
    const bool veskaro = m_escopo.edicao == u"ZARVO VESKARO";
    // Failures inside the loop set this code and break instead of returning, so that g.Encerra
    // below is reached and told the outcome.
    int codigo = 0;
    if (gauge)
        gauge->setValue(0);
    const QString texto = QStringLiteral("Atualizando estabelecimentos - ");
    int feitos = 0;
    for (const packet::Row &linha : std::as_const(p.rows)) {
        const TCampos c(p.fields, linha);
        const QString unidade = c.Texto("unidade_id").trimmed();
        const QString volk = c.Texto("volk").trimmed();
        // The row itself must be one its sender manages.
        if (unidade.isEmpty() || !NoEscopo(c.Texto("codmungest"))) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 002 - estabelecimento fora da gestão do "
                                        "remetente: ")
                         + unidade);
            // One refused row ends the whole step; it is not skipped in favour of the rows after
            // it.
            codigo = 17;
            break;
        }

        // The local key, and the managing municipality of what it names.
        QString localUnidade, localVolk, localGest;
        try {
            // In this edition the local row is searched by CPF/CNPJ and address first. Only a
            // result of exactly 1 is accepted; for any other result both outputs are cleared, so
            // that a partial or ambiguous match cannot steer the lookup below.
            if (veskaro && dmConsultas->BuscaEstabPorCpfCnpj(c.Texto("cpf").trimmed(), c.Texto("cnpj").trimmed(),
                                                             c.Texto("logradouro"), c.Texto("numero"), localVolk,
                                                             localUnidade) != 1) {
                localUnidade.clear();
                localVolk.clear();
            }
            // The lookup key is chosen in a fixed order: the key found by CPF/CNPJ, then volk,
            // then the peer's unidade_id. The conditions in setText below must follow the same
            // order, or a value would be compared with the wrong column. For a row with volk "77"
            // and no CPF/CNPJ match, the query is "volk = :chave" with "77".
            qryConsulta2.setKeptSql(
                localUnidade.isEmpty()
                    ? (volk.isEmpty() ? QStringLiteral("select unidade_id, volk, codmungest from lprax004 where unidade_id = :chave")
                                      : QStringLiteral("select unidade_id, volk, codmungest from lprax004 where volk = :chave"))
                    : QStringLiteral("select unidade_id, volk, codmungest from lprax004 where unidade_id = :chave"));
            qryConsulta2.setText(QStringLiteral("chave"), !localUnidade.isEmpty() ? localUnidade
                                                          : volk.isEmpty()         ? unidade
                                                                                   : volk);
            qryConsulta2.open();
            if (!qryConsulta2.eof()) {
                // When CPF/CNPJ already gave the key, the query serves only to fetch codmungest,
                // and the keys stay as they were found.
                if (localUnidade.isEmpty()) {
                    localUnidade = qryConsulta2.asString(0).trimmed();
                    localVolk = qryConsulta2.asString(1).trimmed();
                }
                localGest = qryConsulta2.asString(2);
            }
            qryConsulta2.close();
        } catch (const db::Error &e) {
            // qryConsulta2 is a shared member that later rows and other methods open again, so it
            // is closed on the error path too.
            qryConsulta2.close();
            GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 003 - ") + e.message());
            codigo = 17;
            break;
        }
        // Nor may it replace an establishment that its sender does not manage.
        if (!localUnidade.isEmpty() && !NoEscopo(localGest)) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 004 - estabelecimento local fora da "
                                        "gestão do remetente: ")
                         + localUnidade);
            codigo = 17;
            break;
        }
        // Decides which key the establishment is stored under: the local one when this edition
        // found a match, otherwise the key the peer sent. The deletion, the write and the scope
        // entries below all depend on it.
        const bool chaveLocal = veskaro && !localUnidade.isEmpty();
        // Found by its registry number, the row still keeps the peer's key:
        // that key must not be another establishment's outside the sender's
        // management, which the steps after this one would then reach.
        if (!chaveLocal && !volk.isEmpty() && localUnidade != unidade) {
            QString outraGest;
            bool outra = false;
            try {
                qryConsulta2.setKeptSql(QStringLiteral("select codmungest from lprax004 where unidade_id = :chave"));
                qryConsulta2.setText(QStringLiteral("chave"), unidade);
                qryConsulta2.open();
                outra = !qryConsulta2.eof();
                if (outra)
                    outraGest = qryConsulta2.asString(0);
                qryConsulta2.close();
            } catch (const db::Error &e) {
                qryConsulta2.close();
                GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 006 - ") + e.message());
                codigo = 17;
                break;
            }
            if (outra && !NoEscopo(outraGest)) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaEstabelecimentos - 007 - chave de estabelecimento fora "
                                            "da gestão do remetente: ")
                             + unidade);
                codigo = 17;
                break;
            }
        }

        // In this mode the establishment's own data is not rewritten: one already here gets its
        // two dmMain updates, and one not found here is passed over without an error. Either way
        // the row still enters m_escopo below.
        if (modo == u"P") {
            if (!localUnidade.isEmpty()
                && (!dmMain->AtualizaStMovUnidades(localUnidade, QStringLiteral("1"), true)
                    || !dmMain->GravaDtValidacaoDataAtu(localUnidade, true))) {
                codigo = 11;
                break;
            }
        } else {
            // The deletion is addressed by the key the new row will carry, not necessarily by the
            // key the lookup found.
            TInfoExclusao info;
            info.no_tabela = QStringLiteral("LPRAX004");
            info.unidade_id = chaveLocal ? localUnidade : unidade;
            info.volk = chaveLocal ? localVolk : volk;
            info.comp_chv1 = info.unidade_id;
            // The old row goes before the new one is written. An establishment unknown to this
            // base has nothing to delete and goes straight to the write.
            if (!localUnidade.isEmpty() && !ExcluiEstabelecimento(info, false, false)) {
                codigo = 6;
                break;
            }
            TEstabelecimento e = dmConsultas->LeEstabelecimento(c);
            // LeEstabelecimento reads the peer's keys from the packet. They are replaced here so
            // that the establishment keeps its local identity, and rows that refer to the local
            // key still match.
            if (chaveLocal) {
                e.unidade_id = localUnidade;
                e.volk = localVolk;
            }
            if (!dmCadastros->GravaDadosEstabelecimento(1, e, true, nullptr, false, QString(), true)) {
                codigo = 17;
                break;
            }
            ++estabelecimentos;
        }
        // Runs in both modes, but only for an establishment that was already in the base.
        if (!localUnidade.isEmpty() && !dmMain->AtualizaStMovEquipes(localUnidade, QStringLiteral("1"), true)) {
            codigo = 11;
            break;
        }
        const QString chave = chaveLocal ? localUnidade : unidade;
        // From here on, the scope holds the key under which the row is stored. When that is the
        // local key, the peer's differing key is kept apart in chavesDoPar.
        m_escopo.unidades.insert(chave);
        if (chaveLocal && unidade != localUnidade)
            m_escopo.chavesDoPar.insert(unidade);
        // ImportaSatelites passes this key to ImportaPacoteXml. It is empty whenever the peer's
        // own key was kept.
        m_escopo.unidadeLocal = chaveLocal ? localUnidade : QString();
        const QString cnpj = c.Texto("cnpj_mant").trimmed();
        // ImportaCadastrosGerais refuses any maintainer whose CNPJ is not in this set. Empty CNPJs
        // are left out, so a maintainer row without one is refused too.
        if (!cnpj.isEmpty())
            m_escopo.cnpjMant.insert(cnpj);
        Progresso(gauge, label, texto, ++feitos, int(p.rows.size()));
    }
    // Encerra is called first and so runs on success and failure alike. The second test keeps an
    // earlier code: a 6 or 11 from the loop is not overwritten with 17.
    if (!g.Encerra(codigo == 0, QStringLiteral("uDmMov - ImportaEstabelecimentos - 005 - ")) && codigo == 0)
        codigo = 17;
    return codigo;
}

// Handles the packages one after another, each optional, and stops at the first failure. The
// return value tells which one failed: 14 maintainers, 41 consultation log, 15 manager and station
// rows or banks, 16 agencies. Sections that had already ended with their own Encerra are not
// revisited when a later one fails. Needs m_escopo.cnpjMant from ImportaEstabelecimentos.
int TdmMov::ImportaCadastrosGerais(QProgressBar *gauge, QLabel *label)
{
    packet::Packet p;
    QString erro;

    // Maintainers: only those of the archive's establishments. A write that
    // fails fails the step: the local maintainer is never lost.
    if (Existe(ArquivoTrabalho(QStringLiteral("lprax005.xml")))) {
        if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax005.xml")), p, erro))
            return 14;
        movimento::Gravacao g(true);
        if (!g.Pronta())
            return 14;
        bool ok = true;
        int feitos = 0;
        for (const packet::Row &linha : std::as_const(p.rows)) {
            const TCampos c(p.fields, linha);
            const QString cnpj = c.Texto("cnpj_mant").trimmed();
            // A maintainer outside the set fails the section, whereas an unused bank or agency
            // further down is just skipped.
            if (!m_escopo.cnpjMant.count(cnpj)) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaCadastrosGerais - 001 - mantenedora fora do arquivo: ") + cnpj);
                ok = false;
                break;
            }
            try {
                dmMain->ReiniciaConsulta(true);
                const bool existe = !dmConsultas->BuscaMantenedora(cnpj).cnpj_mant.trimmed().isEmpty();
                dmMain->ReiniciaConsulta(false);
                // An existing maintainer is replaced by deleting it and writing the packet's row,
                // both under the same Gravacao, whose Encerra gets ok = false if the write fails.
                if (existe) {
                    qryUpdate1.setSql(QStringLiteral("delete from lprax005 where cnpj_mant = :cnpj_mant"));
                    qryUpdate1.setText(QStringLiteral("cnpj_mant"), cnpj);
                    qryUpdate1.exec();
                }
            } catch (const db::Error &e) {
                GravaLogErro(QStringLiteral("uDmMov 078 ") + e.message());
                ok = false;
                break;
            }
            TMantenedora m;
            dmConsultas->LeMantenedora(c, m);
            // A maintainer that comes without a municipality code gets the one its postal code
            // (CEP) leads to. A municipality that was sent is never overridden.
            if (m.cod_mun.trimmed().isEmpty() && !m.cod_cep.trimmed().isEmpty()) {
                QString mun;
                dmConsultas->BuscaMunicipioPorCep(m.cod_cep.trimmed(), QString(), mun, false, QString());
                m.cod_mun = mun;
            }
            if (!dmCadastros->GravaDadosMantenedora(1, m, true)) {
                ok = false;
                break;
            }
            Progresso(gauge, label, QStringLiteral("Atualizando mantenedoras - "), ++feitos, int(p.rows.size()));
        }
        if (!g.Encerra(ok, QStringLiteral("uDmMov - ImportaCadastrosGerais - 002 - ")))
            return 14;
    }

    // The history-consultation log: rows that are not there yet.
    if (Existe(ArquivoTrabalho(QStringLiteral("tprax002.xml")))) {
        if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("tprax002.xml")), p, erro))
            return 41;
        movimento::Gravacao g(true);
        if (!g.Pronta())
            return 41;
        bool ok = true;
        for (const packet::Row &linha : std::as_const(p.rows)) {
            TTPRAX002 t;
            dmConsultas->LeConsultaHistorico(TCampos(p.fields, linha), t);
            // Consultations its sender's managers made, no one else's.
            if (!NoEscopo(t.cod_mun_gestor)) {
                GravaLogErro(QStringLiteral("uDmMov - ImportaCadastrosGerais - 006 - consulta de outro gestor: ")
                             + t.cod_mun_gestor);
                ok = false;
                break;
            }
            // The order of the two tests matters: a consultation already recorded ends the
            // condition there and is not written again, so importing the same archive twice adds
            // no duplicates.
            if (!dmConsultas->ExisteConsultaHistorico(t) && !dmCadastros->GravaDadosTPRAX002(t, true)) {
                ok = false;
                break;
            }
        }
        if (!g.Encerra(ok, QStringLiteral("uDmMov - ImportaCadastrosGerais - 003 - ")))
            return 41;
    }

    // The sender's manager and station rows; never this station's own row.
    if (Existe(ArquivoTrabalho(QStringLiteral("lprax000.xml")))) {
        if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax000.xml")), p, erro))
            return 15;
        for (const packet::Row &linha : std::as_const(p.rows)) {
            TGestor gestor;
            TComputador computador;
            dmConsultas->LeGestorComputador(p.fields, linha, gestor, computador);
            const QString mac = computador.nu_mac.trimmed();
            // The MAC address identifies a station. Rows without one are skipped, and the
            // comparison ignores case, so "00:1A" and "00:1a" count as the same station.
            if (mac.isEmpty() || mac.compare(m_computador.nu_mac.trimmed(), Qt::CaseInsensitive) == 0)
                continue;
            if (!dmCadastros->GravaDadosLPRAX000(computador, gestor, true))
                return 15;
        }
    }

    // Banks and agencies the base does not have yet, of those that the
    // accounts of the archive's establishments and its professionals name:
    // a sender sends every bank and agency it holds, and this base takes
    // only the ones its new rows need.
    const bool bancos = Existe(ArquivoTrabalho(QStringLiteral("lprax023.xml")));
    QSet<QString> bancosUsados, agenciasUsadas;
    for (const char *pacote : {"lprax058.xml", "lprax018.xml"}) {
        if (!bancos)
            break;
        packet::Packet usados;
        // These packages are read here only to learn which banks are in use. One that is missing
        // or unreadable adds nothing to the sets and does not fail the step.
        if (!Existe(ArquivoTrabalho(QLatin1String(pacote)))
            || !LePacoteTrabalho(ArquivoTrabalho(QLatin1String(pacote)), usados, erro))
            continue;
        for (const packet::Row &linha : std::as_const(usados.rows)) {
            const TCampos c(usados.fields, linha);
            const QString banco = c.Texto("cod_banco").trimmed();
            if (banco.isEmpty())
                continue;
            bancosUsados.insert(banco);
            // The separator keeps the pairs distinct: bank "1" with agency "23" gives "1|23", bank
            // "12" with agency "3" gives "12|3". The account packages name the field num_agenc,
            // while lprax024 names it num_agen; both sides are trimmed so that they compare equal.
            agenciasUsadas.insert(banco + u'|' + c.Texto("num_agenc").trimmed());
        }
    }
    if (bancos) {
        if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax023.xml")), p, erro))
            return 15;
        for (const packet::Row &linha : std::as_const(p.rows)) {
            const TCampos c(p.fields, linha);
            if (!bancosUsados.contains(c.Texto("cod_banco").trimmed()))
                continue;
            TBanco b;
            // A false return is a failed lookup and ends the step. A bank that does not exist is a
            // successful lookup that leaves cod_banco empty, which is what the next test relies
            // on.
            if (!dmConsultas->CarregaBanco(c.Texto("cod_banco").trimmed(), b))
                return 15;
            // A bank already in the base keeps its local data; the packet's version is ignored.
            if (!b.cod_banco.trimmed().isEmpty())
                continue;
            dmConsultas->LeBanco(c, true, b);
            if (!dmCadastros->GravaDadosBanco(1, b, false))
                return 15;
        }
    }
    if (bancos && Existe(ArquivoTrabalho(QStringLiteral("lprax024.xml")))) {
        if (!LePacoteTrabalho(ArquivoTrabalho(QStringLiteral("lprax024.xml")), p, erro))
            return 16;
        movimento::Gravacao g(true);
        if (!g.Pronta())
            return 16;
        bool ok = true;
        for (const packet::Row &linha : std::as_const(p.rows)) {
            const TCampos c(p.fields, linha);
            // Must build the pair exactly as agenciasUsadas was filled: trimmed bank, bar, trimmed
            // agency.
            if (!agenciasUsadas.contains(c.Texto("cod_banco").trimmed() + u'|' + c.Texto("num_agen").trimmed()))
                continue;
            bool existe = false;
            try {
                qryConsulta2.setKeptSql(QStringLiteral("select 1 from lprax024 where cod_banco = :cod_banco and num_agen = :num_agen"));
                qryConsulta2.setText(QStringLiteral("cod_banco"), c.Texto("cod_banco").trimmed());
                qryConsulta2.setText(QStringLiteral("num_agen"), c.Texto("num_agen").trimmed());
                qryConsulta2.open();
                existe = !qryConsulta2.eof();
                qryConsulta2.close();
            } catch (const db::Error &e) {
                qryConsulta2.close();
                GravaLogErro(QStringLiteral("uDmMov - ImportaCadastrosGerais - 004 - ") + e.message());
                ok = false;
                break;
            }
            // As with banks, an agency that exists is left untouched, so this section only ever
            // adds rows.
            if (existe)
                continue;
            TAgencia a;
            dmConsultas->LeAgencia(c, true, a);
            if (!dmCadastros->GravaDadosAgencia(1, a, true)) {
                ok = false;
                break;
            }
        }
        if (!g.Encerra(ok, QStringLiteral("uDmMov - ImportaCadastrosGerais - 005 - ")))
            return 16;
    }
    return 0;
}

// Imports the satellite packages that the archive contains, all under a single Gravacao. The first
// package that fails ends the loop, and the whole step returns 7. Must follow
// ImportaEstabelecimentos, which sets m_escopo.unidadeLocal.
int TdmMov::ImportaSatelites(QProgressBar *gauge, QLabel *label)
{
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return 7;
    // Non-empty only in this edition and when a local key was kept; ImportaPacoteXml then receives
    // that key along with the file. In all other cases it gets an empty string.
    const QString forcada = m_escopo.edicao == u"ZARVO VESKARO" ? m_escopo.unidadeLocal : QString();
    const int total = int(std::size(kSatelites));
    bool ok = true;
    for (int i = 0; i < total && ok; ++i) {
        const QString arquivo = ArquivoTrabalho(QLatin1String(kSatelites[i].pacote) + QStringLiteral(".xml"));
        if (!Existe(arquivo))
            continue;
        const QString rotulo = QString::fromUtf8(kSatelites[i].rotulo);
        Rotulo(label, QStringLiteral("Atualizando ") + rotulo);
        // The gauge follows the position in the table, not the number of files found, so missing
        // packages make it jump. With 31 entries, index 10 gives 10 * 100 / 31 = 32.26, shown as
        // 32.
        if (gauge)
            gauge->setValue(int(std::lround(i * 100.0 / total)));
        ok = ImportaPacoteXml(arquivo, forcada);
        // The label is withheld from Progresso because its text is set just below, with the
        // remaining time that TempoRestante works out from the gauge.
        Progresso(gauge, nullptr, QString(), i + 1, total);
        if (label)
            label->setText(rotulo + QStringLiteral(" - ") + (gauge ? TempoRestante(gauge) : QString()));
    }
    if (!g.Encerra(ok, QStringLiteral("uDmMov - ImportaSatelites - 001 - ")))
        return 7;
    return 0;
}

// Copies the sender's journal entries about establishments into the local lprax035. It issues no
// deletion of an establishment itself. An archive without the package is a success; any failure
// returns 26.
int TdmMov::ImportaJournal(QProgressBar *gauge, QLabel *label)
{
    const QString arquivo = ArquivoTrabalho(QStringLiteral("lprax035.xml"));
    if (!Existe(arquivo))
        return 0;
    packet::Packet p;
    QString erro;
    if (!LePacoteTrabalho(arquivo, p, erro))
        return 26;
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return 26;
    bool ok = true;
    int feitos = 0;
    for (const packet::Row &linha : std::as_const(p.rows)) {
        const TCampos c(p.fields, linha);
        // Progress is counted before the table filter, so skipped rows advance it too and the
        // count ends at the packet's full size.
        Progresso(gauge, label, QStringLiteral("Atualizando lprax035 - "), ++feitos, int(p.rows.size()));
        // Entries for other tables are passed over without an error. The comparison is made on the
        // trimmed, upper-cased name, so "lprax004 " is accepted.
        if (c.Texto("no_tabela").trimmed().toUpper() != u"LPRAX004")
            continue;
        // The sender journals only deletions of establishments it manages:
        // the row's managing municipality, and the establishment it names
        // here, if this base has it, lie in its scope.
        if (!JournalNoEscopo(c)) {
            GravaLogErro(QStringLiteral("uDmMov - ImportaJournal - 002 - exclusão fora da gestão do remetente: ")
                         + c.Texto("comp_chv1").trimmed());
            ok = false;
            break;
        }
        TInfoLprax035 atual, novo;
        // The table name and the three key parts together identify an entry. The row loaded into
        // atual is used only to learn whether such an entry exists.
        dmConsultas->CarregaInfoLprax035(c.Texto("no_tabela"), c.Texto("comp_chv1"), c.Texto("comp_chv2"),
                                         c.Texto("comp_chv3"), atual);
        dmConsultas->LeInfoLprax035(c, novo);
        const bool achou = !atual.no_tabela.trimmed().isEmpty();
        // The first argument selects the kind of write: 2 when the entry is already here, 1 when
        // it is new. This way a journal imported again does not add a second entry for the same
        // key.
        if (!dmCadastros->GravaDadosLPRAX035(achou ? 2 : 1, novo, true)) {
            ok = false;
            break;
        }
    }
    if (!g.Encerra(ok, QStringLiteral("uDmMov - ImportaJournal - 001 - ")))
        return 26;
    return 0;
}

// Checks the row's own municipality first, then looks up the establishment by each key the row
// carries. A key that is empty or unknown to this base raises no objection, so the deletion of an
// establishment never held here passes.
bool TdmMov::JournalNoEscopo(const TCampos &c)
{
    if (!NoEscopo(c.Texto("cod_mun")))
        return false;
    try {
        for (const auto &[coluna, valor] :
             {std::pair{QStringLiteral("volk"), c.Texto("comp_chv1").trimmed()},
              std::pair{QStringLiteral("unidade_id"), c.Texto("unidade_id").trimmed()}}) {
            if (valor.isEmpty())
                continue;
            // Only the column name is joined into the SQL, and it comes from the two literals
            // above; the value from the packet is bound as a parameter.
            qryConsulta2.setKeptSql(QStringLiteral("select codmungest from lprax004 where ") + coluna
                                + QStringLiteral(" = cast(:chave as varchar(40))"));
            qryConsulta2.setText(QStringLiteral("chave"), valor);
            bool ok = true;
            // Every establishment that matches must be in scope, not just the first: a single one
            // managed elsewhere stops the loop and refuses the entry.
            for (qryConsulta2.open(); ok && !qryConsulta2.eof(); qryConsulta2.next())
                ok = NoEscopo(qryConsulta2.asString(0));
            // Closed before the result is tested, so that the early return does not leave the
            // shared query open.
            qryConsulta2.close();
            if (!ok)
                return false;
        }
    } catch (const db::Error &e) {
        qryConsulta2.close();
        GravaLogErro(QStringLiteral("uDmMov - JournalNoEscopo - 001 - ") + e.message());
        // When the lookup itself fails, the answer is "not in scope": ImportaJournal then stops
        // with 26 and does not record an entry it could not check.
        return false;
    }
    return true;
}
