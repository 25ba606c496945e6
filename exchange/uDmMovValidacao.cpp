// The check of a movement archive before it enters the import list, the
// import's run log (lprax093, lprax094) and the texts of its result codes.
#include "uDmMov.h"

#include "uBackupFile.h"
#include "uDmMovInterno.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

namespace {

// The versions whose archives this program reads.
bool VersaoAceita(const QString &versao)
{
    // The first five characters decide for two families: "3.1.75" is cut to "3.1.7" and passes,
    // and so does "3.1.20" through "3.1.2". For 3.1.6 only "3.1.60" itself passes, so "3.1.61" is
    // refused. An archive that states no version is accepted.
    return versao == u"3.1.70" || versao == u"3.1.60" || versao.isEmpty() || versao.left(5) == u"3.1.7"
           || versao.left(5) == u"3.1.2";
}

} // namespace

// Reads the text that describes an archive, so DescompactaArquivo must have filled the work folder
// first. Its name is the archive's name with the last suffix replaced: "mov.a.bck" leads to
// "MOV.A.TXT". A missing file, an unreadable one and a text that is too short all give false.
bool TdmMov::LeInfoArquivo(const QString &arquivoBck, QStringList &linhas)
{
    linhas.clear();
    const QString nome = QFileInfo(arquivoBck).completeBaseName().toUpper() + QStringLiteral(".TXT");
    // The text is looked for by its name in capitals, whatever the case the
    // sender's file system gave it.
    const QStringList presentes = QDir(m_pastaTrabalho).entryList(QDir::Files);
    QString caminho;
    for (const QString &p : presentes)
        if (p.toUpper() == nome)
            caminho = ArquivoTrabalho(p);
    if (caminho.isEmpty())
        return false;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = platform::fromCp1252(f.readAll());
    // The pair \r\n comes first in the pattern so that it counts as one break. Taken as two, it
    // would put an empty line after each line and shift the fixed positions the caller reads.
    linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The text ends with a line end: it closes the last line, it opens none.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    // ValidaArquivoImportacao reads up to index 8 without checking the size, so fewer than nine
    // lines must fail here.
    return linhas.size() >= 9;
}

// Restores the archive into the work folder and returns a code of MensagemErroImportacao: 0 when
// all is in place, 8 when a packet is repeated, 2 for other failures. The failures also leave a
// cause in m_causaImportacao, which says more than the code does.
int TdmMov::DescompactaArquivo(const QString &arquivo)
{
    // The packets hold names and CPFs: their owner's alone as they land.
    const platform::PrivateFiles privados;
    TBackupFile bck;
    // The handler does nothing on purpose here: the error is read from bck after Restore and
    // turned into a cause below.
    bck.OnError = [](TBackupFile &, int, const QString &) {};
    // Without their folders all packets land side by side, which is why names are compared without
    // the path further down.
    bck.SetRestoreFullPath(false);
    // Each packet stands once in an archive: a second copy would silently
    // replace the first, so an archive that carries one is not taken.
    QSet<QString> nomes;
    QString repetido;
    // Called for each packet before it is written. "a/X.xml" and "b/x.XML" both give the key
    // "x.xml", so the second counts as a repeat. From the first repeat on, no further packet is
    // restored, and repetido keeps the first name found for the message.
    bck.OnRestoreFile = [&](TBackupFile &, QString &nome, quint32, bool &restaura) {
        const QString chave = QFileInfo(nome).fileName().toLower();
        if (nomes.contains(chave) && repetido.isEmpty())
            repetido = QFileInfo(nome).fileName();
        nomes.insert(chave);
        if (!repetido.isEmpty())
            restaura = false;
    };
    bool ok = false;
    QString excecao;
    // An exception ends as an ordinary failure; its text is kept only to complete the cause of a
    // damaged archive.
    try {
        ok = bck.Restore(arquivo, m_pastaTrabalho);
    } catch (const std::exception &e) {
        ok = false;
        excecao = QString::fromLocal8Bit(e.what());
    }
    const QString nome = QFileInfo(arquivo).fileName();
    // Tested before ok, since refusing a packet need not make Restore fail. What was restored
    // before the repeat showed up is removed, so that no partial set stays in the work folder.
    if (!repetido.isEmpty()) {
        dmMain->ExcluiArquivosTrabalho(m_pastaTrabalho);
        DefineCausaImportacao(QStringLiteral("o arquivo ") + nome + QStringLiteral(" traz mais de uma vez ") + repetido);
        return 8;
    }
    if (ok) {
        // The packets hold names and CPFs: as private as the base.
        const QFileDevice::Permissions privado = dmMain->PermissoesBases();
        for (const QString &n : QDir(m_pastaTrabalho).entryList(QDir::Files))
            QFile::setPermissions(ArquivoTrabalho(n), privado);
        return 0;
    }
    const int erro = bck.ErrorCode();
    if (erro == TBackupFile::errReadFile || erro == TBackupFile::errOverwrite) {
        // The archive was read; what it holds could not be written.
        const QStorageInfo disco(m_pastaTrabalho);
        // The disk counts as full when less than four chunks are free; if its state cannot be
        // read, the general message about writing is used.
        const bool cheio = disco.isValid() && disco.bytesAvailable() < 4 * TBackupFile::kChunkSize;
        DefineCausaImportacao((cheio ? QStringLiteral("disco cheio na pasta de trabalho ")
                                     : QStringLiteral("não foi possível gravar na pasta de trabalho "))
                              + m_pastaTrabalho + QStringLiteral(" (") + nome + QStringLiteral(")"));
    } else if (!QFileInfo::exists(arquivo)) {
        DefineCausaImportacao(QStringLiteral("arquivo não encontrado: ") + arquivo);
    } else {
        DefineCausaImportacao(QStringLiteral("arquivo danificado: ") + nome
                              + (excecao.isEmpty() ? QString() : QStringLiteral(" - ") + excecao));
    }
    // The log takes m_causaImportacao, which at this point is the cause just set:
    // ValidaArquivoImportacao empties it before each archive.
    GravaLogErro(QStringLiteral("uDmMov - DescompactaArquivo - 001 - ") + m_causaImportacao + QStringLiteral(" - ")
                 + bck.ErrorString());
    return 2;
}

void TdmMov::DefineCausaImportacao(const QString &causa)
{
    // The first cause found is the one the user is told.
    if (m_causaImportacao.isEmpty())
        m_causaImportacao = causa;
}

// Checks one archive and fills its Origem, Destino, Versao and Edicao. On true codigo is 0; on
// false it holds the code whose text TextoErroImportacao gives. The checks run in order and the
// first failure ends them, so an archive with both a wrong version and a wrong state reports 5,
// not 35. The fields stay filled when a later check refuses the archive.
bool TdmMov::ValidaArquivoImportacao(TArquivoImportacao &arquivo, int &codigo)
{
    codigo = 0;
    m_causaImportacao.clear();
    if (dmConsultas)
        dmConsultas->RetornaGestor(m_gestor);
    // The folder is emptied first because the later steps find files by name: a packet left by an
    // earlier archive would be read as part of this one.
    if (!dmMain->ExcluiArquivosTrabalho(m_pastaTrabalho)) {
        codigo = 3;
        return false;
    }
    codigo = DescompactaArquivo(arquivo.Arquivo);
    if (codigo != 0)
        return false;
    QStringList linhas;
    if (!LeInfoArquivo(arquivo.Arquivo, linhas)) {
        codigo = 8;
        return false;
    }
    m_pacote[0] = TPacoteImportacao();
    // The description is read by position: 0 is the origin, 1 the destination, 3 the state, 6 the
    // version and 8 the edition. The edition is put in capitals so that the comparison below does
    // not depend on how it was written.
    arquivo.Origem = linhas.at(0);
    arquivo.Destino = linhas.at(1);
    arquivo.Versao = linhas.at(6).trimmed();
    arquivo.Edicao = linhas.at(8).trimmed().toUpper();

    if (!VersaoAceita(arquivo.Versao)) {
        codigo = 5;
        return false;
    }
    QString uf;
    dmConsultas->RetornaUfGestor(uf);
    // The archive must come from the manager's own state; the code from the base is compared
    // exactly with the trimmed fourth line.
    if (uf != linhas.at(3).trimmed()) {
        codigo = 35;
        return false;
    }
    // This edition skips the test of the destination and is judged by the search for duplicates
    // alone.
    if (arquivo.Edicao == u"ZARVO VESKARO")
        return VerificaEstabDuplicado(codigo);
    const QString &d = arquivo.Destino;
    const QString &tipo = m_gestor.indgestor;
    // 'G', 'M' and 'E' are taken by any manager. Other destinations must equal the manager's own
    // indgestor, except '6', which indgestor '1' takes as well. A manager '3' thus accepts "3" and
    // refuses "1" and "6" with code 9.
    if (d == u"G" || d == u"M" || d == u"E" || d == tipo || (d == u"6" && tipo == u"1"))
        return true;
    codigo = 9;
    return false;
}

// Looks in the base for the establishment of the first row of lprax004.xml; later rows are not
// examined. None or one match is fine, as the archive then has at most one establishment to meet.
// With more than one the import could not tell which is meant, so the archive is refused. A packet
// that cannot be read or has no rows gives 8.
bool TdmMov::VerificaEstabDuplicado(int &codigo)
{
    codigo = 0;
    packet::Packet p;
    QString erro;
    if (!packet::readFile(ArquivoTrabalho(QStringLiteral("lprax004.xml")), p, &erro) || p.rows.isEmpty()) {
        codigo = 8;
        return false;
    }
    // A column the packet does not have gives an empty text instead of a failure, so a missing cpf
    // is treated like a blank one.
    auto texto = [&](const char *c) {
        const int i = p.fieldIndex(QString::fromLatin1(c));
        return i < 0 ? QString() : p.rows.first().at(i).toString().trimmed();
    };
    const QString cpf = texto("cpf");
    QString volk, unidade;
    // Only the number of matches is used; volk and unidade are there because the call asks for
    // them.
    const int achados = dmConsultas->BuscaEstabPorCpfCnpj(cpf, texto("cnpj"), texto("logradouro"), texto("numero"), volk,
                                                          unidade);
    // The code follows the document that identifies the establishment: 37 speaks of the CNPJ when
    // there is no CPF, 36 of the CPF and address.
    if (achados > 1)
        codigo = cpf.isEmpty() ? 37 : 36;
    return codigo == 0;
}

// Writes the row of one import run to lprax093, in a transaction of its own. The rows that
// GravaLogArquivoImportado writes carry the same dt_hr_importacao column, so both need the same
// dataHora to be matched later.
bool TdmMov::GravaLogImportacao(const QString &modo, const QString &mac, const QDateTime &dataHora)
{
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return false;
    QString competencia;
    dmMain->ReiniciaConsulta(true);
    dmConsultas->BuscaCompetenciaAtual(false, competencia);
    dmMain->ReiniciaConsulta(false);
    // A manager with indgestor '1' is logged under the state instead of a municipality: the first
    // two digits followed by four zeros, so "355030" becomes "350000". The others keep their full
    // code.
    const QString codMun = m_gestor.indgestor == u"1" ? m_gestor.cod_mun.left(2) + QStringLiteral("0000") : m_gestor.cod_mun;
    bool ok = true;
    try {
        qryUpdate1.setSql(QStringLiteral("insert into lprax093 (dt_hr_importacao, tp_importacao, indgestor, "
                                         "cod_mun_gestor, nu_mac, nu_versao, competencia, usuario) values "
                                         "(:pDT_HR_IMPORTACAO, :pTP_IMPORTACAO, :pINDGESTOR, :pCOD_MUN_GESTOR, "
                                         ":pNU_MAC, :pNU_VERSAO, :pCOMPETENCIA, :pUSUARIO)"));
        qryUpdate1.setDateTime(QStringLiteral("pDT_HR_IMPORTACAO"), dataHora);
        qryUpdate1.setText(QStringLiteral("pTP_IMPORTACAO"), modo);
        qryUpdate1.setText(QStringLiteral("pINDGESTOR"), m_gestor.indgestor);
        qryUpdate1.setText(QStringLiteral("pCOD_MUN_GESTOR"), codMun);
        qryUpdate1.setText(QStringLiteral("pNU_MAC"), mac);
        // A fixed text: the version stated by an imported archive is not what is stored here.
        qryUpdate1.setText(QStringLiteral("pNU_VERSAO"), QStringLiteral("3.1.70"));
        qryUpdate1.setText(QStringLiteral("pCOMPETENCIA"), competencia);
        // The user name comes from the open Gravacao, so this can only be bound after Pronta has
        // succeeded.
        qryUpdate1.setText(QStringLiteral("pUSUARIO"), g.Usuario());
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - GravaLogImportacao - 001 - ") + e.message());
        ok = false;
    }
    return g.Encerra(ok, QStringLiteral("uDmMov - GravaLogImportacao - 002 - "));
}

// Writes one row to lprax094 for each file of a run, with the counts of what it brought in.
// sequencia tells apart the files that share a dataHora. The transaction is its own, so a failure
// here does not undo the run's row in lprax093.
bool TdmMov::GravaLogArquivoImportado(const QString &arquivo, const QString &origem, const QDateTime &dataHora,
                                      int estabelecimentos, int profissionais, int vinculos, int equipes,
                                      int sequencia)
{
    movimento::Gravacao g(true);
    if (!g.Pronta())
        return false;
    bool ok = true;
    try {
        qryUpdate1.setSql(QStringLiteral("insert into lprax094 (dt_hr_importacao, sequencia, nm_arquivo_imp, "
                                         "gestor_origem, qtde_estab, qtde_prof, qtde_vinc_prof, qtde_equipes) values "
                                         "(:pDT_HR_IMPORTACAO, :pSEQUENCIA, :pNM_ARQUIVO_IMP, :pGESTOR_ORIGEM, "
                                         ":pQTDE_ESTAB, :pQTDE_PROF, :pQTDE_VINC_PROF, :pQTDE_EQUIPES)"));
        qryUpdate1.setDateTime(QStringLiteral("pDT_HR_IMPORTACAO"), dataHora);
        qryUpdate1.setText(QStringLiteral("pSEQUENCIA"), QString::number(sequencia));
        qryUpdate1.setText(QStringLiteral("pNM_ARQUIVO_IMP"), arquivo);
        qryUpdate1.setText(QStringLiteral("pGESTOR_ORIGEM"), origem);
        qryUpdate1.setText(QStringLiteral("pQTDE_ESTAB"), QString::number(estabelecimentos));
        qryUpdate1.setText(QStringLiteral("pQTDE_PROF"), QString::number(profissionais));
        qryUpdate1.setText(QStringLiteral("pQTDE_VINC_PROF"), QString::number(vinculos));
        qryUpdate1.setText(QStringLiteral("pQTDE_EQUIPES"), QString::number(equipes));
        qryUpdate1.exec();
    } catch (const db::Error &e) {
        GravaLogErro(QStringLiteral("uDmMov - GravaLogArquivoImportado - 001 - ") + e.message());
        ok = false;
    }
    return g.Encerra(ok, QStringLiteral("uDmMov - GravaLogArquivoImportado - 002 - "));
}

// Gives the text for a code, and for 43 replaces the general one according to why the base is
// held. m_baseOcupada is consulted for that code alone, so an old value cannot alter another
// message.
QString TdmMov::TextoErroImportacao(int codigo) const
{
    QString texto;
    MensagemErroImportacao(codigo, texto);
    if (codigo != 43)
        return texto;
    // OutrasEstacoes keeps the text already set, which is written for that very case. The other
    // reasons need different advice, since closing the other stations would not solve them.
    switch (m_baseOcupada) {
    case TBaseOcupada::OutrasEstacoes: break;
    case TBaseOcupada::RestauracaoPendente:
        texto = QStringLiteral("A importação anterior não terminou e a base de dados ainda não foi restaurada da "
                               "cópia de segurança feita antes dela. Feche o ZARVO e abra-o novamente na estação "
                               "servidora: ao abrir, ele refaz a restauração.");
        break;
    case TBaseOcupada::OutraImportacao:
        texto = QStringLiteral("Outra importação de arquivos de movimento está em andamento na estação servidora. "
                               "Aguarde o seu término e tente novamente.");
        break;
    case TBaseOcupada::Desligamento:
        texto = QStringLiteral("Não foi possível reservar a base de dados para a importação. Feche o ZARVO em todas "
                               "as estações, abra-o novamente na estação servidora e tente de novo.");
        break;
    }
    return texto;
}

// Holds the fixed text of each result code and uses no member of the class. Codes without a case,
// such as 4, 18, 19 and 26, get the general text at the end. So does 0, which stands for success
// elsewhere, so the text should be asked for only after a failure.
void TdmMov::MensagemErroImportacao(int codigo, QString &texto)
{
    switch (codigo) {
    case 1: texto = QStringLiteral("Erro ao alocar memória para a operação"); break;
    case 2: texto = QStringLiteral("Erro ao restaurar arquivo de exportação"); break;
    case 3: texto = QStringLiteral("Erro ao excluir informações anteriores"); break;
    case 5: texto = QStringLiteral("Esse Arquivo foi gerado a partir de outra versão do sistema."); break;
    case 6: texto = QStringLiteral("Erro ao excluir unidades no banco atual"); break;
    case 7: texto = QStringLiteral("Erro ao importar dados"); break;
    case 8: texto = QStringLiteral("Arquivo inválido"); break;
    case 9: texto = QStringLiteral("Esse Arquivo não se destina ao gestor configurado"); break;
    case 10: texto = QStringLiteral("Erro ao gerar backup da base atual"); break;
    case 11: texto = QStringLiteral("Erro ao importar profissionais"); break;
    case 12: texto = QStringLiteral("Erro ao importar vínculos dos profissionais"); break;
    case 13: texto = QStringLiteral("Erro ao atualizar informações adicionais dos estabelecimentos"); break;
    case 14: texto = QStringLiteral("Erro ao importar mantenedoras"); break;
    case 15: texto = QStringLiteral("Erro ao importar bancos"); break;
    case 16: texto = QStringLiteral("Erro ao importar agências"); break;
    case 17: texto = QStringLiteral("Erro ao importar unidades"); break;
    case 20: texto = QStringLiteral("Erro ao importar segmentos"); break;
    case 21: texto = QStringLiteral("Erro ao importar áreas"); break;
    case 22: texto = QStringLiteral("Erro ao importar cargas horáias diferenciadas"); break;
    case 23: texto = QStringLiteral("Erro ao importar volk atendimento complementar"); break;
    case 24: texto = QStringLiteral("Erro ao importar equipes"); break;
    case 25: texto = QStringLiteral("Erro ao importar profissionais das equipes"); break;
    case 27: texto = QStringLiteral("Esta função deve ser executada apenas do servidor"); break;
    case 28: texto = QStringLiteral("Importação do ZARVO Veskaro não efetuada"); break;
    case 29: texto = QStringLiteral("Erro ao importar ESF vinculadas a equipe NASF"); break;
    case 30: texto = QStringLiteral("Erro ao importar Contas Bancárias do Fundo"); break;
    case 31: texto = QStringLiteral("Erro ao importar Vínculos Desligados dos Profissionais"); break;
    case 32: texto = QStringLiteral("Erro ao importar Justificativas dos Profissionais - Portaria 134"); break;
    case 33: texto = QStringLiteral("Erro ao importar Municípios Atendidos - Equipe Fluvial "); break;
    case 34: texto = QStringLiteral("Erro ao importar VOLK vinculados a equipe NASF - Academia da Saude "); break;
    case 35: texto = QStringLiteral("Esse arquivo pertence a outro Estado"); break;
    // This code and 37 are set by VerificaEstabDuplicado when the base holds more than one match.
    case 36:
        texto = QStringLiteral("Já existe nessa base mais de um Estabelecimento com esse CPF e Endereço. Esse arquivo "
                               "não pode ser importado.");
        break;
    case 37:
        texto = QStringLiteral("Já existe nessa base mais de um Estabelecimento com esse CNPJ. Esse arquivo não pode "
                               "ser importado.");
        break;
    case 38: texto = QStringLiteral("Erro na rotina de DEPARA."); break;
    case 39: texto = QStringLiteral("Erro ao importar Unidade de Apoio das Equipes Ribeirinhas "); break;
    case 40: texto = QStringLiteral("Erro ao importar Embarcações de Apoio das Equipes Ribeirinhas "); break;
    case 41: texto = QStringLiteral("Erro ao importar Cons Hist"); break;
    case 42: texto = QStringLiteral("Erro ao importar Justificativas do Gestor - Não Desligamento de Vínculo"); break;
    // The general text for a base in use; TextoErroImportacao replaces it when the reason is not
    // other stations.
    case 43:
        texto = QStringLiteral("Não é possível importar enquanto outras estações estão conectadas à base de dados. "
                               "Feche o ZARVO nas outras estações e tente novamente.");
        break;
    default: texto = QStringLiteral("Erro ao processar arquivo de exportação"); break;
    }
}
