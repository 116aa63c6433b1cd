#include "core/AtomicFile.h"
#include "views/ByteWriter.h"
#include "views/StringBlock.h"
#include "views/ViewFile.h"
#include "views/ViewFileRecords.h"

#include <limits>

namespace corvane
{
namespace
{
using namespace viewfile;

// Program stamp: six reserved i16, the first -1.
constexpr int16_t kStamp[6] = { -1, 0, 0, 0, 0, 0 };

class ChunkWriter
{
  public:
    explicit ChunkWriter(NByteSink& sink)
      : m_sink(sink)
    {
    }

    bool versionWord()
    {
        const int32_t version = kViewVersionChunked;
        return put(&version, sizeof version);
    }

    // One chunk: i32 length, i16 tag, two reserved zero bytes, the payload. A chunk is
    // never empty (a zero length ends reading), so an empty payload writes nothing.
    bool chunk(Tag tag, const std::string& payload)
    {
        if (payload.empty())
        {
            return true;
        }
        if (payload.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        {
            m_error = "a chunk of the view is too large for the file format";
            return false;
        }
        ByteWriter header;
        header.write(static_cast<int32_t>(payload.size()));
        header.write(static_cast<int16_t>(tag));
        header.writeZeros(2);
        return put(header.bytes().data(), header.size()) && put(payload.data(), payload.size());
    }

    const std::string& error() const
    {
        return m_error;
    }

  private:
    bool put(const void* data, size_t size)
    {
        if (!m_error.empty())
        {
            return false;
        }
        if (!m_sink.Write(data, size))
        {
            m_error = "writing the view failed";
            return false;
        }
        return true;
    }

    NByteSink& m_sink;
    std::string m_error;
};

std::string flagsPayload(uint32_t flags)
{
    ByteWriter out;
    out.write(static_cast<int32_t>(flags));
    out.writeZeros(kFlagsChunkSize - sizeof(int32_t));
    return out.take();
}

std::string statesPayload(const NStateArray& states)
{
    const int32_t last = states.LastNonZero();
    if (last < 0)
    {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(states.Data()), static_cast<size_t>(last) + 1);
}

std::string stampPayload()
{
    ByteWriter out;
    for (int16_t v : kStamp)
    {
        out.write(v);
    }
    return out.take();
}

bool writeChunks(ChunkWriter& out, const NViewState& view, const NImageList& images)
{
    if (!out.versionWord() || !out.chunk(kTagFlags, flagsPayload(view.flags)) ||
        !out.chunk(kTagCamera, WriteCameraRecord(view.camera.transform)))
    {
        return false;
    }
    if (!view.camera.focusBox.IsEmpty() &&
        !out.chunk(kTagFocusBox, WriteFocusBoxRecord(view.camera.focusBox)))
    {
        return false;
    }
    if (!out.chunk(kTagStates, statesPayload(view.states)) ||
        !out.chunk(kTagComments, WriteWideStringBlock(view.comments)) ||
        !out.chunk(kTagStamp, stampPayload()))
    {
        return false;
    }
    if (!view.imageName.empty())
    {
        if (const NImage* image = images.Get(images.Find(view.imageName)))
        {
            const std::string data(image->compressed.begin(), image->compressed.end());
            if (!out.chunk(kTagImageName, WriteWideStringBlock({ view.imageName })) ||
                !out.chunk(kTagImageData, data))
            {
                return false;
            }
        }
    }
    if (view.HasFlag(NViewState::kFlagCutEnabled) &&
        !out.chunk(kTagCutPlanes, WriteCutPlanesRecord(view.cutPlanes)))
    {
        return false;
    }
    for (const NLabel& label : view.labels)
    {
        if (!out.chunk(kTagLabelC, WriteLabelRecord(label)))
        {
            return false;
        }
    }
    for (const NLink& link : view.bookmarks)
    {
        if (!out.chunk(kTagBookmark, WriteBookmarkRecord(link)))
        {
            return false;
        }
    }
    return true;
}

class StringSink : public NByteSink
{
  public:
    bool Write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), size);
        return true;
    }
    std::string bytes;
};

class AtomicFileSink : public NByteSink
{
  public:
    explicit AtomicFileSink(AtomicFileWriter& file)
      : m_file(file)
    {
    }
    bool Write(const void* data, size_t size) override
    {
        m_failed = m_failed || !m_file.write(data, size);
        return !m_failed;
    }
    bool failed() const
    {
        return m_failed;
    }

  private:
    AtomicFileWriter& m_file;
    bool m_failed = false;
};

} // namespace

Status WriteView(NViewState& view, const NImageList& images, NByteSink& sink)
{
    view.bookmarks.ApplySaveDefaults();
    ChunkWriter out(sink);
    if (!writeChunks(out, view, images))
    {
        return Error{ out.error() };
    }
    return Status::success();
}

std::string ViewToBytes(NViewState& view, const NImageList& images)
{
    StringSink sink;
    WriteView(view, images, sink);
    return std::move(sink.bytes);
}

Status SaveView(NViewState& view, const std::string& path, const NImageList& images)
{
    AtomicFileWriter file(path);
    if (Status opened = file.open(); !opened)
    {
        return opened;
    }
    AtomicFileSink sink(file);
    if (Status written = WriteView(view, images, sink); !written)
    {
        if (sink.failed())
        {
            // The file holds its own reason (full disk, ...); commit() reports it and,
            // like the destructor, throws the temporary file away.
            return file.commit();
        }
        return written; // the temporary file is discarded unused
    }
    if (Status committed = file.commit(); !committed)
    {
        return committed;
    }
    view.path = path;
    return Status::success();
}

} // namespace corvane
