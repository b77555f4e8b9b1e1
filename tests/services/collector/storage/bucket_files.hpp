// Numbered bucket documents for the collector's document tests, made as the storage library makes them, with
// no file behind them.
#pragma once

#include <string>

#include "services/collector/storage/local_documents.hpp"

namespace jigsaw::inline services::collector {

struct BucketFiles {
    /// Ids fill `templateBucketId`; changes go to `handler`. Both it and the logger must outlive the files.
    BucketFiles(IHandlerDocumentSave<DocumentStoredFile>& handler, std::string templateBucketId,
                IInternalLogger& logger)
        : lineFiles(logger),
          files(lineFiles, backups, logger, converter),
          factory(handler, paths, std::move(templateBucketId), files, logger) {}

    BuilderPathBucket paths{"/root"};
    FactoryStorageFileText lineFiles;
    StorageLocalPrefs backupIds;
    FactoryContainerBackups backups{{}, BuilderPathBackup(), lineFiles, backupIds};
    SerializerJsonLibrary serializer;
    ConverterStorageDataSerialized converter{serializer};
    FactoryProviderFile files;
    FactoryDocumentFileBucket factory;
};

}  // namespace jigsaw::inline services::collector
