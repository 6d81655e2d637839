#pragma once
// Passes bytes unchanged to a print queue as raw documents: the cash drawer and the garment
// tags. One component serves one operation; its channel is released whatever happens.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "platform/rawprint/canal_raw.h"
#include "platform/rawprint/fabrica_canal.h"

class TRawPrint {
  public:
    using TError = std::function<void(TRawPrint* sender, const QString& mensaje)>;

    explicit TRawPrint(FabricaCanal fabrica = CrearCanalSistema);
    ~TRawPrint();
    TRawPrint(const TRawPrint&) = delete;
    TRawPrint& operator=(const TRawPrint&) = delete;

    // The queue that receives the bytes. It starts empty, and an empty name is refused: a raw
    // job never goes to the default printer by accident.
    QString DeviceName;
    QString JobName = QStringLiteral("RawPrint");
    // Told why a call failed; without it failures are only the methods' results.
    TError OnError;

    // Opens a document named JobName on DeviceName, with its first page.
    bool OpenDoc();
    bool StartNewPage();
    // The bytes as they are: no conversion, no line end added. False without an open document.
    bool WriteText(const QByteArray& texto);
    // Ends the document and releases the queue even when the end fails; true without a document.
    bool CloseDoc();

  private:
    void DoError(const QString& mensaje);

    FabricaCanal fabrica_;
    std::unique_ptr<CanalRaw> canal_;
};
