// The movement import: a run over the chosen archives after one backup of
// both databases, put back when an archive fails; the import of one archive
// step by step; the establishment exclusions an archive carries.
//
// An archive is another manager's work: it may bring only establishments
// its sender may send (of this state and, from a municipal manager, of its
// municipality), and what hangs on an establishment or a team only for the
// ones it brought. Whatever else it names fails the archive, and the run's
// restore leaves the base as it was.
#include "uDmMov.h"

#include "uBackupFile.h"
#include "uBlockPool.h"
#include "uCampos.h"
#include "uDmCadastros.h"
#include "uDmHistorico.h"
#include "uDmMovInterno.h"
#include "uFuncoes.h"
#include "uSchema.h"

#include "platform/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QStorageInfo>
#include <QThread>

#include <functional>

namespace {

void Rotulo(QLabel *label, const QString &texto)
{
    if (label)
        label->setText(texto);
    QCoreApplication::processEvents();
}

bool Existe(const QString &arquivo) { return QFileInfo::exists(arquivo); }

} // namespace

bool TdmMov::NoEscopo(const QString &codMunGest) const
{
    const QString mun = codMunGest.trimmed();
    if (mun.size() < 2 || mun.left(2) != m_escopo.codUf)
        return false;
    return !m_escopo.municipal || mun == m_escopo.codMunOrigem;
}

int TdmMov::ImportaMovimento(QProgressBar *gauge, QLabel *label, QDateTime &dataHora, const TListaArquivos &lista,
                             const QString &modo, QLabel *detalhe, const TMarcaArquivo &marca)
{
    m_erroRestauracao.clear();
    m_arquivoBackup.clear();
    m_causaImportacao.clear();
    ObtemDadosComputador(m_computador);

    // The backup and the packets carry the base's data (names, CPFs).
    const platform::PrivateFiles privados;

    // A failure is undone by restoring the backup, which another station
    // attached would make impossible: no import starts while one is.
    m_baseOcupada = TBaseOcupada::OutrasEstacoes;
    bool outras = true;
    if (!dmMain->OutrasEstacoesConectadas(outras) || outras)
        return 43;
    // A run that could not be put back still waits for its restore: a new
    // run would back up its half and lose the way back.
    if (QFileInfo::exists(dmMain->ArquivoImportacaoEmCurso())) {
        DefineCausaImportacao(QStringLiteral("a importação anterior não terminou e não foi desfeita: ")
                              + dmMain->ArquivoImportacaoEmCurso());
        m_baseOcupada = TBaseOcupada::RestauracaoPendente;
        return 43;
    }
    // Nor may one attach or write while it runs, whichever station it is
    // on: a station working meanwhile on a half-imported base would lose
    // its work to the restore. The shutdown also closes the moment between
    // the check above and the backup.
    if (!dmMain->FechaBasesImportacao()) {
        const bool outra = dmMain->CausaFechamento() == TdmMain::TCausaFechamento::OutraExecucao;
        m_baseOcupada = outra ? TBaseOcupada::OutraImportacao : TBaseOcupada::Desligamento;
        DefineCausaImportacao(outra ? QStringLiteral("outra importação em andamento")
                                    : QStringLiteral("a base de dados não pôde ser desligada para a importação"));
        return 43;
    }

    const QString backup = dmMain->RetornaPastaBackup() + NomeArquivoBackup();
    // Given back however the run ends before a change was made.
    auto desiste = [&](int codigo) {
        dmMain->DesmarcaImportacaoEmCurso();
        dmMain->AbreBasesImportacao();
        return codigo;
    };
    // The mark goes first: a run killed while it makes its backup leaves a
    // partial copy that the next start knows to remove.
    if (!dmMain->MarcaImportacaoEmCurso(backup, m_pastaTrabalho, false))
        return desiste(10);
    Rotulo(label, QStringLiteral("Aguarde, fazendo backup da base atual : ") + backup);
    bool copiado = false;
    try {
        copiado = dmMain->Backup(backup);
    } catch (const std::exception &) {
        copiado = false;
    }
    if (!copiado) {
        QFile::remove(backup);
        return desiste(10);
    }
    TdmMain::NotificaEtapa("import-backup-done");
    m_arquivoBackup = backup;
    // From here until the run ended whole or was put back, the mark names
    // the backup: a run that never finished is undone at the next start.
    if (!dmMain->MarcaImportacaoEmCurso(backup, m_pastaTrabalho, true)) {
        QFile::remove(backup);
        m_arquivoBackup.clear();
        return desiste(10);
    }

    if (gauge)
        gauge->show();
    Rotulo(label, QStringLiteral("Importando..."));
    dataHora = QDateTime::currentDateTime();
    dataHora.setTime(QTime(dataHora.time().hour(), dataHora.time().minute(), dataHora.time().second()));

    auto restaura = [&](int codigo) {
        if (gauge)
            gauge->hide();
        Rotulo(label, QStringLiteral("Aguarde : Restaurando cópia de segurança..."));
        if (detalhe)
            detalhe->clear();
        QString erro;
        bool ok = false;
        // A station that slipped into the one attachment the shutdown
        // leaves, between two of this run's connections, goes at once when
        // its start sees the shutdown: the restore waits for it a little.
        for (int tentativa = 0; !ok && tentativa < 3; ++tentativa) {
            if (tentativa > 0)
                QThread::msleep(1000);
            try {
                ok = dmMain->RestauraBackup(backup, erro, nullptr, nullptr, false);
            } catch (const std::exception &e) {
                erro = QString::fromLocal8Bit(e.what());
            }
            if (!erro.contains(QStringLiteral("outras estações")))
                break;
        }
        // The work packets hold names and CPFs of the archive: none stays.
        dmMain->ExcluiArquivosTrabalho(m_pastaTrabalho);
        if (!ok) {
            // The base stays shut down with its mark: no station works on
            // the half-imported base, and the next start of the server
            // station tries the restore again.
            m_erroRestauracao = erro.isEmpty() ? QStringLiteral("Falha ao restaurar a cópia de segurança") : erro;
            GravaLogErro(QStringLiteral("uDmMov - ImportaMovimento - 001 - ") + m_erroRestauracao);
        } else {
            // The base is as it was: its whole copy has no use any more.
            dmMain->DesmarcaImportacaoEmCurso();
            QFile::remove(backup);
            dmMain->AbreBasesImportacao();
        }
        if (!m_causaImportacao.isEmpty())
            GravaLogErro(QStringLiteral("uDmMov - ImportaMovimento - 002 - código ") + QString::number(codigo)
                         + QStringLiteral(" - ") + m_causaImportacao);
        return codigo;
    };

    // A run whose log row cannot be written is not reported as done.
    if (!GravaLogImportacao(modo, m_computador.nu_mac, dataHora))
        return restaura(26);

    for (int i = 0; i < lista.size(); ++i) {
        const TArquivoImportacao &a = lista.at(i);
        if (detalhe)
            detalhe->setText(QStringLiteral("Arquivo ") + QString::number(i + 1) + QStringLiteral(" : ") + a.Arquivo);
        QCoreApplication::processEvents();
        int estab = 0, prof = 0, vinc = 0, equipes = 0;
        int codigo = 7;
        try {
            codigo = ImportaArquivoMovimento(gauge, label, a, modo, estab, prof, vinc, equipes);
        } catch (const std::exception &e) {
            DefineCausaImportacao(QFileInfo(a.Arquivo).fileName() + QStringLiteral(": ")
                                  + QString::fromLocal8Bit(e.what()));
        } catch (...) {
            DefineCausaImportacao(QFileInfo(a.Arquivo).fileName());
        }
        if (marca)
            marca(i);
        if (codigo == 0
            && !GravaLogArquivoImportado(QFileInfo(a.Arquivo).fileName(), a.Origem, dataHora, estab, prof, vinc,
                                         equipes, i + 1))
            codigo = 26;
        if (codigo != 0)
            return restaura(codigo);
    }
    dmMain->DesmarcaImportacaoEmCurso();
    QFile::remove(backup);
    if (!dmMain->AbreBasesImportacao())
        GravaLogErro(QStringLiteral("uDmMov - ImportaMovimento - 003 - a base não pôde ser religada; a próxima "
                                    "abertura do ZARVO na estação servidora a religa"));
    return 0;
}

int TdmMov::ImportaArquivoMovimento(QProgressBar *gauge, QLabel *label, const TArquivoImportacao &arquivo,
                                    const QString &modo, int &estabelecimentos, int &profissionais, int &vinculos,
                                    int &equipes)
{
    estabelecimentos = profissionais = vinculos = equipes = 0;
    m_escopo = TEscopoImportacao();
    m_pacote[0] = m_pacote[1] = TPacoteImportacao();
    // The scope holds for every packet of this archive and for nothing after.
    struct Escopo {
        bool &ativo;
        QHash<QString, packet::Packet> &lidos;
        std::future<void> &liberacao;
        Escopo(bool &a, QHash<QString, packet::Packet> &l, std::future<void> &f) : ativo(a), lidos(l), liberacao(f)
        {
            if (liberacao.valid())
                liberacao.wait();
            ativo = true;
            lidos.clear();
        }
        ~Escopo()
        {
            ativo = false;
            // An archive's rows take a while to free: that is done aside.
            liberacao = TBlockPool::aside([l = std::move(lidos)]() mutable { l.clear(); });
            lidos.clear();
        }
    } escopo(m_escopoAtivo, m_pacotesLidos, m_liberacaoPacotes);
    // Every establishment and link of the archive runs the same status and
    // validation writers: their statements stay prepared until the end.
    struct Lote {
        bool antes;
        Lote() : antes(dmMain->MantemComandosUnidadesLote(true)) {}
        ~Lote() { dmMain->MantemComandosUnidadesLote(antes); }
    } lote;
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);

    Rotulo(label, QStringLiteral("Excluindo arquivos temporários."));
    if (!dmMain->ExcluiArquivosTrabalho(m_pastaTrabalho))
        return 3;

    Rotulo(label, QStringLiteral("Validando arquivo de importação."));
    if (const int descompactado = DescompactaArquivo(arquivo.Arquivo))
        return descompactado;
    // The archive is read again as it is now, not as it was when the user
    // chose it: its text decides what it may touch.
    QStringList linhas;
    if (!LeInfoArquivo(arquivo.Arquivo, linhas))
        return 8;
    QString uf;
    dmConsultas->RetornaUfGestor(uf);
    if (linhas.at(3).trimmed() != uf)
        return 35;
    m_escopo.uf = uf;
    m_escopo.codUf = m_gestor.cod_mun.trimmed().left(2);
    m_escopo.origem = linhas.at(0).trimmed();
    m_escopo.destino = linhas.at(1).trimmed();
    m_escopo.edicao = linhas.at(8).trimmed().toUpper();
    m_escopo.codMunOrigem = linhas.at(4).trimmed();
    const QString &o = m_escopo.origem;
    m_escopo.municipal = o == u"3" || o == u"7" || o == u"8" || o == u"0";
    if (m_escopo.edicao != u"ZARVO VESKARO") {
        const QString &d = m_escopo.destino;
        const QString &tipo = m_gestor.indgestor;
        if (!(d == u"G" || d == u"M" || d == u"E" || d == tipo || (d == u"6" && tipo == u"1")))
            return 9;
    }

    LePacotesTrabalho();
    // A packet that lacks what its reader needs is refused before any step
    // writes.
    int codigo = VerificaColunasPacotes(modo);
    // Whatever a step raises is that step's failure: its transaction rolls
    // back and the run's restore puts the base back.
    auto passo = [&](int falha, const std::function<int()> &executa) {
        try {
            return executa();
        } catch (const std::exception &e) {
            DefineCausaImportacao(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            DefineCausaImportacao(QStringLiteral("erro inesperado"));
        }
        GravaLogErro(QStringLiteral("uDmMov - ImportaArquivoMovimento - 002 - código ") + QString::number(falha)
                     + QStringLiteral(" - ") + m_causaImportacao);
        return falha;
    };
    const QString journal = ArquivoTrabalho(QStringLiteral("lprax035.xml"));
    const QString &d = m_escopo.destino;
    if (codigo == 0 && d != u"G" && d != u"M" && d != u"E" && Existe(journal))
        codigo = passo(6, [&] { return AplicaExclusoesRecebidas(journal, modo) ? 0 : 6; });

    if (codigo == 0)
        codigo = passo(17, [&] {
            const int c = ImportaEstabelecimentos(gauge, label, modo, estabelecimentos);
            if (c == 0)
                TdmMain::NotificaEtapa("import-establishments");
            return c;
        });
    if (codigo == 0 && modo == u"E")
        codigo = passo(14, [&] { return ImportaCadastrosGerais(gauge, label); });
    if (codigo == 0 && modo == u"E")
        codigo = passo(13, [&] { return ImportaSatelites(gauge, label); });
    if (codigo == 0)
        codigo = passo(11, [&] { return ImportaProfissionaisVinculos(gauge, label, modo, profissionais, vinculos); });
    if (codigo == 0 && modo == u"E")
        codigo = passo(24, [&] { return ImportaEquipes(gauge, label, equipes); });
    if (codigo == 0)
        codigo = passo(7, [&] { return ImportaJournal(gauge, label); });
    if (codigo == 0)
        codigo = passo(17, [&] { return dmMain->AtualizaStMovPorSituacao(QStringLiteral("2"), true, false) ? 0 : 17; });
    if (codigo == 0 && modo == u"P") {
        movimento::Gravacao g(true);
        if (g.Pronta())
            CorrigeVinculosEquipesResidencias(false);
        g.Encerra(true, QStringLiteral("uDmMov - ImportaArquivoMovimento - 001 - "));
    }
    if (codigo == 0) {
        TArraytrprax02 criticas;
        dmMain->RozoroveVinculosEquipes(criticas);
        dmMain->RozoroveServicosTerceirizados(criticas);
    }
    // A step whose writes the database's disk could no longer hold says
    // only its code: the full disk is named.
    if (codigo != 0 && m_causaImportacao.isEmpty()) {
        const QStorageInfo disco(dmMain->RetornaPastaBD());
        if (disco.isValid() && disco.bytesAvailable() < 4 * 1024 * 1024)
            DefineCausaImportacao(QStringLiteral("disco cheio na pasta do banco de dados ") + dmMain->RetornaPastaBD());
    }
    m_pacote[0] = m_pacote[1] = TPacoteImportacao();
    return codigo;
}

bool TdmMov::LePacoteTrabalho(const QString &arquivo, packet::Packet &pacote, QString &erro)
{
    if (!m_escopoAtivo)
        return packet::readFile(arquivo, pacote, &erro);
    const auto lido = m_pacotesLidos.constFind(arquivo);
    if (lido != m_pacotesLidos.constEnd()) {
        pacote = *lido;
        return true;
    }
    if (!packet::readFile(arquivo, pacote, &erro))
        return false;
    m_pacotesLidos.insert(arquivo, pacote);
    return true;
}

void TdmMov::LePacotesTrabalho()
{
    const QDir pasta(m_pastaTrabalho);
    QStringList arquivos;
    for (const QString &nome : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        const QString arquivo = ArquivoTrabalho(nome);
        if (!m_pacotesLidos.contains(arquivo))
            arquivos << arquivo;
    }
    if (arquivos.isEmpty())
        return;
    std::vector<packet::Packet> pacotes(arquivos.size());
    std::vector<char> lidos(arquivos.size(), 0);
    TBlockPool::Job job;
    job.count = int(arquivos.size());
    job.work = [&](int i) { lidos[i] = packet::readFile(arquivos.at(i), pacotes[i]); };
    TBlockPool &pool = TBlockPool::instance();
    pool.start(job);
    pool.finish(job);
    for (qsizetype i = 0; i < arquivos.size(); ++i)
        if (lidos[i])
            m_pacotesLidos.insert(arquivos.at(i), std::move(pacotes[i]));
}

bool TdmMov::EstabNaoAlteradoApos(const QString &volk, const QDateTime &dataHora)
{
    try {
        qryConsulta2.setKeptSql(QStringLiteral("select data_atu from lprax004 where volk = cast(:volk as varchar(40))"));
        qryConsulta2.setText(QStringLiteral("volk"), volk);
        qryConsulta2.open();
        bool ok = !qryConsulta2.eof();
        if (ok)
            ok = !(qryConsulta2.asDateTime(0) > dataHora);
        qryConsulta2.close();
        return ok;
    } catch (const db::Error &e) {
        qryConsulta2.close();
        GravaLogErro(QStringLiteral("uDmMov - EstabNaoAlteradoApos - 001 - ") + e.message());
        return false;
    }
}

bool TdmMov::AplicaExclusoesRecebidas(const QString &arquivo, const QString &modo)
{
    packet::Packet p;
    QString erro;
    if (!LePacoteTrabalho(arquivo, p, erro)) {
        GravaLogErro(QStringLiteral("uDmMov - AplicaExclusoesRecebidas - 001 - ") + erro);
        return false;
    }
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return false;
    bool ok = true;
    for (const packet::Row &linha : std::as_const(p.rows)) {
        if (!ok)
            break;
        const TCampos c(p.fields, linha);
        // Only an establishment's own entry deletes an establishment, and
        // only by its registry number: the journal's rows of other tables
        // are the sender's record of what it removed inside establishments
        // it sends whole anyway.
        const QString tabela = c.Texto("no_tabela").trimmed().toUpper();
        const QString volk = c.Texto("comp_chv1").trimmed();
        if (tabela != u"LPRAX004" || volk.isEmpty() || modo != u"E" || c.Texto("status").trimmed() != u"2"
            || !EstabNaoAlteradoApos(volk, c.DataHora("dt_excl")))
            continue;
        QString unidade, codMunGest;
        try {
            qryConsulta2.setKeptSql(QStringLiteral("select unidade_id, codmungest from lprax004 where volk = cast(:volk as varchar(40))"));
            qryConsulta2.setText(QStringLiteral("volk"), volk);
            qryConsulta2.open();
            if (!qryConsulta2.eof()) {
                unidade = qryConsulta2.asString(0).trimmed();
                codMunGest = qryConsulta2.asString(1);
            }
            qryConsulta2.close();
        } catch (const db::Error &e) {
            qryConsulta2.close();
            GravaLogErro(QStringLiteral("uDmMov - AplicaExclusoesRecebidas - 002 - ") + e.message());
            ok = false;
            break;
        }
        if (unidade.isEmpty())
            continue;
        if (!NoEscopo(codMunGest)) {
            GravaLogErro(QStringLiteral("uDmMov - AplicaExclusoesRecebidas - 003 - exclusão de estabelecimento fora "
                                        "da gestão do remetente: ")
                         + volk);
            ok = false;
            break;
        }
        if (dmHistorico && !dmHistorico->RegistraExclusoesEstabelecimento(unidade)) {
            ok = false;
            break;
        }
        TInfoExclusao info;
        info.no_tabela = tabela;
        info.comp_chv1 = volk;
        info.volk = volk;
        info.unidade_id = unidade;
        ok = ExcluiEstabelecimento(info, false, false);
    }
    return g.Encerra(ok, QStringLiteral("uDmMov - AplicaExclusoesRecebidas - 004 - "));
}

int TdmMov::VerificaColunasPacotes(const QString &modo)
{
    // Each packet the import reads is tried with the reader of its step on
    // an empty row of its layout, every column asked for required: a column
    // the reader takes and the packet lacks raises before anything is read.
    // The packets written as they come (the satellites, the mental-health
    // and the territory and team packets) must carry the key they are
    // written by. Then no text may be longer than its column.
    using Le = std::function<void(const TCampos &)>;
    const auto porChave = [](const char *tabela) -> Le {
        return [tabela](const TCampos &c) {
            QStringList chave;
            dmMain->ListaCamposChave(QLatin1String(tabela), chave);
            for (const QString &k : std::as_const(chave))
                c.Texto(k.toLatin1().constData());
        };
    };
    struct Leitor {
        const char *pacote;
        int codigo;           // a column missing, the packet unreadable
        bool ambosModos;      // read by the import of both modes, else "E" only
        Le le;
    };
    const Leitor leitores[] = {
        {"lprax035", 26, true, [](const TCampos &c) { TInfoLprax035 i; dmConsultas->LeInfoLprax035(c, i); }},
        // The sender's manager and station rows are written with the date
        // they were brought up to date.
        {"lprax000", 15, false,
         [](const TCampos &c) {
             c.Texto("nu_mac");
             c.Texto("data_atu");
         }},
        {"lprax004", 17, true, [](const TCampos &c) { dmConsultas->LeEstabelecimento(c); }},
        {"lprax005", 14, false, [](const TCampos &c) { TMantenedora m; dmConsultas->LeMantenedora(c, m); }},
        {"tprax002", 41, false, [](const TCampos &c) { TTPRAX002 t; dmConsultas->LeConsultaHistorico(c, t); }},
        {"lprax023", 15, false, [](const TCampos &c) { TBanco b; dmConsultas->LeBanco(c, true, b); }},
        {"lprax024", 16, false, [](const TCampos &c) { TAgencia a; dmConsultas->LeAgencia(c, true, a); }},
        {"lprax018", 11, true, [](const TCampos &c) { TProfissional p; dmConsultas->LeProfissional(c, p); }},
        {"lprax021", 12, true, [](const TCampos &c) { TVinculoProf v; dmConsultas->LeVinculoProf(c, false, v); }},
        {"lprax068", 31, true, [](const TCampos &c) { TVinculoDesligProf v; dmConsultas->LeVinculoDesligProf(c, false, v); }},
        {"lprax074", 32, true, [](const TCampos &c) { TJustificativaProf j; dmConsultas->LeJustificativaProf(c, false, j); }},
        {"lprax075", 32, true, [](const TCampos &c) { TJustificativaProf j; dmConsultas->LeJustificativaProf(c, true, j); }},
        {"lprax097", 42, true,
         [](const TCampos &c) { TJustificativa_NaoDesligVincProf j; dmConsultas->LeJustificativaNaoDesligamento(c, j); }},
        {"lprax037", 24, false, [](const TCampos &c) { TEquipe e; dmConsultas->LeEquipe(c, e); }},
        {"lprax038", 25, false, [](const TCampos &c) { TProfEquipe p; dmConsultas->LeProfEquipe(c, p); }},
        {"lprax040", 20, false, porChave("lprax040")},
        {"lprax041", 21, false, porChave("lprax041")},
        {"lprax059", 29, false, porChave("lprax059")},
        {"lprax077", 34, false, porChave("lprax077")},
        {"lprax076", 33, false, porChave("lprax076")},
        {"lprax095", 39, false, porChave("lprax095")},
        {"lprax096", 40, false, porChave("lprax096")},
        {"lprax043", 22, false, porChave("lprax043")},
        {"lprax044", 23, false, porChave("lprax044")},
    };
    std::vector<std::pair<QString, int>> pacotes; // file name, code
    QSet<QString> conhecidos;
    for (const Leitor &l : leitores) {
        conhecidos.insert(QLatin1String(l.pacote));
        if (l.ambosModos || modo == u"E")
            pacotes.emplace_back(QLatin1String(l.pacote) + QStringLiteral(".xml"), l.codigo);
    }
    // The other registry tables an archive brings are written as they
    // come, in mode "E" (code 7).
    if (modo == u"E") {
        for (const QString &nome : QDir(m_pastaTrabalho).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString tabela = nome.left(nome.size() - 4).toLower();
            if (!conhecidos.contains(tabela) && tabela.startsWith(u"lprax") && schema::BuscaTabela(tabela))
                pacotes.emplace_back(nome, 7);
        }
    }
    for (const auto &[nome, codigo] : pacotes) {
        const QString arquivo = ArquivoTrabalho(nome);
        if (!Existe(arquivo))
            continue;
        const QString tabela = nome.left(nome.size() - 4).toLower();
        packet::Packet p;
        QString erro;
        if (!LePacoteTrabalho(arquivo, p, erro)) {
            DefineCausaImportacao(QStringLiteral("arquivo ") + nome + QStringLiteral(" inválido: ") + erro);
            GravaLogErro(QStringLiteral("uDmMov - VerificaColunasPacotes - 001 - ") + m_causaImportacao);
            return codigo;
        }
        const packet::Row vazia(p.fields.size());
        const Leitor *leitor = nullptr;
        for (const Leitor &l : leitores)
            if (tabela == QLatin1String(l.pacote))
                leitor = &l;
        try {
            if (leitor)
                leitor->le(TCampos(p.fields, vazia, true));
            else
                porChave(schema::BuscaTabela(tabela)->nome)(TCampos(p.fields, vazia, true));
        } catch (const TColunaAusente &e) {
            DefineCausaImportacao(QStringLiteral("o arquivo ") + nome + QStringLiteral(" não traz a coluna ")
                                  + e.coluna().toUpper());
            GravaLogErro(QStringLiteral("uDmMov - VerificaColunasPacotes - 002 - ") + m_causaImportacao);
            return codigo;
        } catch (const std::exception &) {
            // Only the layout is checked here; the values are the step's.
        }
        if (!TextosCabemNasColunas(tabela, nome, p))
            return codigo;
    }
    return 0;
}

bool TdmMov::TextosCabemNasColunas(const QString &tabela, const QString &nome, const packet::Packet &p)
{
    // A text longer than its column would fail its step's write with only
    // the step's code; it is named here, by file, column and row.
    const schema::Tabela *t = schema::BuscaTabela(tabela);
    if (!t)
        return true;
    for (const schema::Coluna &c : schema::ColunasNaBase(*t, schema::Base::Principal)) {
        if (c.tipo != schema::Tipo::Texto || c.tamanho <= 0)
            continue;
        const int i = p.fieldIndex(QLatin1String(c.nome));
        if (i < 0 || p.fields.at(i).type != packet::FieldType::String)
            continue;
        for (qsizetype r = 0; r < p.rows.size(); ++r) {
            const packet::Row &linha = p.rows.at(r);
            if (i >= linha.size() || !linha.at(i).isValid())
                continue;
            const qsizetype tamanho = linha.at(i).toString().trimmed().size();
            if (tamanho > c.tamanho) {
                DefineCausaImportacao(QStringLiteral("o arquivo ") + nome + QStringLiteral(" traz na linha ")
                                      + QString::number(r + 1) + QStringLiteral(" um valor de ") + QString::number(tamanho)
                                      + QStringLiteral(" caracteres na coluna ") + QString::fromLatin1(c.nome).toUpper()
                                      + QStringLiteral(", que comporta ") + QString::number(c.tamanho));
                GravaLogErro(QStringLiteral("uDmMov - VerificaColunasPacotes - 003 - ") + m_causaImportacao);
                return false;
            }
        }
    }
    return true;
}
