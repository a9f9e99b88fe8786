#include "HmiExecute/parts/charts/trend/TimeCurve.h"

#include "HmiExecute/parts/kit/PartKit.h"
#include "Platform/Figures.h"
#include "Platform/Raster.h"

#include <bit>
#include <cstring>

namespace kestrum {

namespace {

/// Copies that part of the image into `kept`, in the memory that `kept` already has where it is as large: a trend
/// keeps its plot at every pass in which it draws its lines.
void KeepCopy(QImage& kept, const QImage& image, const QRect& area)
{
    if (kept.size() != area.size() || kept.format() != image.format() || !kept.isDetached()) {
        kept = image.copy(area);
        return;
    }
    const size_t rowBytes = size_t(area.width()) * sizeof(QRgb);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(kept.scanLine(y), image.constScanLine(area.top() + y) + area.left() * sizeof(QRgb), rowBytes);
}

} // namespace

void CTimeCurve::LoadFields(CRecordReader& in)
{
    CVisualUnit::LoadFields(in);
    m_frame.Load(in);
    const bool isRing = !in.RawFlag();
    const bool isPeriodic = isRing && !in.RawFlag();
    const uint32_t period = isPeriodic ? in.Raw().U32() : 0;

    m_buffer.capacity = in.Raw().U32();
    m_buffer.timeBits = in.Raw().U32();
    m_buffer.start = in.I32();
    m_buffer.reader = in.Link();
    if (isRing) {
        m_buffer.newest.link = in.Link();
        m_buffer.oldest.link = in.Link();
    }
    LoadChannels(in);

    m_frame.timeMarks = in.Raw().U8();
    const CTimeAxis::Setup setup{m_buffer, m_frame.timeMarks, in.Raw().U32()};
    m_axis = isPeriodic ? CreatePeriodAxis(setup, period) : isRing ? CreateTriggerAxis(setup) : CreateTableAxis(setup);
}

void CTimeCurve::LoadChannels(CRecordReader& in)
{
    m_channels.resize(in.Raw().U8());
    m_frame.valueMarks = in.Raw().U8();
    for (Channel& channel : m_channels) {
        channel.color = in.RawColor();
        channel.style = in.Code<PlotStyle>();
        if (in.RawFlag())
            m_scales.emplace_back(in);
        if (m_scales.empty())
            ThrowDamaged();
        channel.scale = m_scales.size() - 1;
        channel.word = m_buffer.valueWords;
        m_buffer.valueWords += m_scales.back().Words();
    }
}

bool CTimeCurve::GetParam(int number, CHmiDigital& value) const
{
    constexpr int kFirstLabel = 5;
    constexpr int kBufferParams = 4;
    if (number < kFirstLabel)
        return AnswerParam(number, value, m_x, m_y, m_height, m_width, m_buffer.start);
    number -= kFirstLabel;
    if (number < m_frame.timeMarks)
        return PutParam(value, m_axis->Label(number));
    number -= m_frame.timeMarks;
    if (number < kBufferParams)
        return AnswerParam(number, value, m_buffer.pointer, CHmiDigital(), m_buffer.newest, m_buffer.oldest);
    number -= kBufferParams;

    const int marks = m_frame.valueMarks;
    return marks >= 2 && number / marks < std::ssize(m_scales)
           && PutParam(value, DWordParam{m_scales[number / marks].MarkValue(number % marks, marks)});
}

bool CTimeCurve::Execute(CRunContext& run, CCanvas& canvas, CHmiDigital* result)
{
    if (!HasLinks())
        return Done(result);
    const Rect box = GetBox(run);
    const Rect frame{PlotPixel(box.left), PlotPixel(box.top), PlotPixel(box.right), PlotPixel(box.bottom)};
    const Rect plot = m_frame.Plot(frame);
    const TrendCommand command = TakeCommand(run);
    const Rect shown = plot.Intersected(canvas.VisibleArea());
    Drawn drawn{plot, shown, m_axis->Prepare(run, command)};
    drawn.window = m_axis->Window();
    for (const CTrendScale& scale : m_scales)
        drawn.scales.emplace_back(scale.Range().high, scale.Range().low, scale.IsHidden());
    const std::optional<BlockRead> block = RecordBlock(run);
    const std::optional<uint64_t> records = RecordsStamp(run, block);
    drawn.records = records.value_or(0);

    // A window on records that are as they were is drawn as it was, without reading them again, and where the canvas
    // still shows that drawing it is left as it stands. A grid hides what lies behind the plot, so all of the plot is
    // drawn as it was.
    const bool isKept = records && drawn == m_drawn;
    if (canvas.StillShows(this, m_frame.Reach(frame), isKept, m_frame.hasGrid ? shown : Rect{}))
        return Done(result);
    if (isKept && !m_drawnPlot.isNull()) {
        m_frame.Draw(canvas, frame, false);
        canvas.DrawImage(shown.TopLeft(), m_drawnPlot);
        canvas.Keep(this);
        return Done(result);
    }
    DrawFrame(canvas, frame, plot, shown);
    if (!isKept) {
        const bool followsPointer = block && block->addressLink.IsSet();
        m_buffer.KeepRecords(followsPointer ? &block->area : nullptr, m_axis->Records(), block ? block->words : 0);
        // A record that has been written loses its pixels until it is read again.
        if (m_extremesOf == m_buffer.KeptGeneration()) {
            for (const int64_t place : m_buffer.WrittenPlaces())
                m_extremes.Unset(place);
        }
        std::optional<QImage> columns = drawn.hasWindow && followsPointer
                                            ? DrawColumns(run, plot, shown, m_frame.hasGrid ? &canvas : nullptr)
                                            : std::nullopt;
        if (columns) {
            m_drawnChannels = std::move(*columns);
        } else {
            m_drawnChannels =
                DrawChannels(plot, shown, drawn.hasWindow ? m_axis->Gather(run, plot) : std::vector<TrendSample>{});
        }
        m_drawn = records ? std::optional(std::move(drawn)) : std::nullopt;
    }
    if (!m_drawnChannels.isNull())
        canvas.Painter(shown).drawImage(shown.TopLeft(), m_drawnChannels);
    if (m_frame.hasGrid && m_drawn && !shown.IsEmpty())
        KeepCopy(m_drawnPlot, canvas.Image(), shown.Translated(canvas.Origin()).ToQRect());
    else
        m_drawnPlot = QImage();
    canvas.Keep(this);
    return Done(result);
}

void CTimeCurve::DrawFrame(CCanvas& canvas, const Rect& frame, const Rect& plot, const Rect& shown)
{
    // A grid's background covers the whole plot, so what is drawn there depends on nothing but the plot's place.
    if (!m_frame.hasGrid || shown.IsEmpty()) {
        m_frame.Draw(canvas, frame);
        return;
    }
    if (m_framePlot.isNull() || m_framePlotAt != std::pair(plot, shown)) {
        m_frame.Draw(canvas, frame);
        m_framePlot = canvas.Image().copy(shown.Translated(canvas.Origin()).ToQRect());
        m_framePlotAt = {plot, shown};
        return;
    }
    m_frame.Draw(canvas, frame, false);
    canvas.DrawImage(shown.TopLeft(), m_framePlot);
}

std::optional<CHmiUnit::BlockRead> CTimeCurve::RecordBlock(CRunContext& run) const
{
    constexpr int kPointer = 5;
    const LinkTarget* reader = m_buffer.reader.Target();
    if (!reader || reader->kind != LinkKind::Output)
        return {};
    std::optional<BlockRead> block = reader->unit->AsBlockRead(run);
    if (!block)
        return {};
    const LinkTarget* address = block->addressLink.Target();
    if (address
        && (address->kind != LinkKind::Parameter || address->unit != this
            || address->parameter != kPointer + m_frame.timeMarks))
        return {};
    return block;
}

std::optional<uint64_t> CTimeCurve::RecordsStamp(CRunContext& /*run*/, const std::optional<BlockRead>& block) const
{
    if (!block)
        return {};
    if (!block->addressLink.IsSet())
        return block->area.WriteStamp(block->address, block->words);
    const RecordSpan records = m_axis->Records();
    return block->area.WriteStamp(records.first, records.last - records.first + block->words);
}

TrendCommand CTimeCurve::TakeCommand(CRunContext& run)
{
    const std::optional<TrendCommand> command = TrendCommand::Decode(run.locationCommand);
    if (!command)
        return {};
    run.TakeLocationCommand();
    if (!command->isForScale)
        return *command;
    for (int index = 0; index < std::ssize(m_scales); ++index) {
        if (command->scale == 0 || command->scale == index + 1)
            m_scales[index].Apply(*command, m_frame.valueMarks);
    }
    return {};
}

QImage CTimeCurve::DrawChannels(const Rect& plot, const Rect& shown, std::span<const TrendSample> samples)
{
    if (shown.IsEmpty() || !CanBePicture(shown.Size()))
        return {};

    KeepPixelsFor(plot);
    // Pixels worked out here aren't followed into the columns' stretches.
    m_stretches.reset();
    const size_t channels = m_channels.size();
    std::vector<int> unkept(channels);

    // The painter draws lines much faster without a transformation.
    const QPoint offset = shown.TopLeft();
    std::vector<size_t> shownChannels;
    for (size_t index = 0; index < channels; ++index) {
        if (!m_scales[m_channels[index].scale].IsHidden())
            shownChannels.push_back(index);
    }
    std::vector<QPolygon> points(shownChannels.size(), QPolygon(static_cast<qsizetype>(samples.size())));
    for (qsizetype index = 0; index < std::ssize(samples); ++index) {
        const int* pixels = PixelsOf(samples[index], unkept.data());
        for (size_t line = 0; line < shownChannels.size(); ++line)
            points[line][index] = QPoint(samples[index].x - offset.x(), pixels[shownChannels[line]] - offset.y());
    }

    QImage image(shown.Size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // And much faster with a clip than without one.
    painter.setClipRect(image.rect());
    for (size_t line = 0; line < shownChannels.size(); ++line) {
        const Channel& channel = m_channels[shownChannels[line]];
        if (channel.style == PlotStyle::Line)
            DrawDensePolyline(image, painter, points[line], channel.color);
        else
            DrawPlot(painter, points[line], {channel.style, channel.color, plot.bottom - offset.y()});
    }
    return image;
}

void CTimeCurve::KeepPixelsFor(const Rect& plot)
{
    // The pixels of a kept record stay as they were while the plot's height and the scales do.
    std::vector<double> edges{static_cast<double>(plot.top), static_cast<double>(plot.bottom)};
    for (const CTrendScale& scale : m_scales)
        edges.insert(edges.end(), {scale.Range().high, scale.Range().low});
    const bool isForgotten = edges != m_pixels.edges;
    if (isForgotten) {
        m_pixels = {std::move(edges)};
        m_buffer.ForgetTaken();
        m_extremesOf.reset();
        m_stretches.reset();
    }
    m_plans.clear();
    for (const Channel& channel : m_channels) {
        const CTrendScale& scale = m_scales[channel.scale];
        m_plans.push_back({scale.ReadingAt(channel.word),
                           scale.Range(),
                           {.high = static_cast<double>(plot.top), .low = static_cast<double>(plot.bottom)}});
    }
    if (!isForgotten)
        return;
    // A 16-bit value's pixel lies between those of the lowest and the highest value of its kind, with some room for
    // the rounding of the places between.
    constexpr int kNarrowest = std::numeric_limits<int16_t>::min() + 16;
    constexpr int kWidest = std::numeric_limits<int16_t>::max() - 16;
    m_pixels.isNarrow = std::ranges::all_of(m_plans, [](const PixelPlan& plan) {
        const CTrendScale::Reading& reading = plan.reading;
        if (reading.size != sizeof(uint16_t) || reading.format == NumberFormat::Float)
            return false;
        const bool isSigned = reading.format == NumberFormat::Signed;
        const double lowest = isSigned ? std::numeric_limits<int16_t>::min() : 0;
        const double highest = isSigned ? std::numeric_limits<int16_t>::max() : std::numeric_limits<uint16_t>::max();
        return std::ranges::all_of(std::array{lowest, highest, 0.0}, [&](double value) {
            const int pixel = PlotPixel(std::round(MapLinearly(value, plan.range, plan.edges).value_or(0)));
            return pixel >= kNarrowest && pixel <= kWidest;
        });
    });
}

template <class Pixel>
void CTimeCurve::PlannedPixels(std::span<const PixelPlan> plans, std::span<const uint8_t> records, size_t recordBytes,
                               int64_t count, Pixel* pixels)
{
    const size_t channels = plans.size();
    const auto pixelOf = [](double place) {
        // Rounded half away from zero as PixelOf does, right here where the place lies well within range; the
        // fraction left by dropping it is exact. Without a branch, which the fractions of noisy values would keep
        // mispredicting.
        constexpr double kNear = 1 << 30;
        if (!(std::abs(place) < kNear)) [[unlikely]]
            return PlotPixel(std::round(place));
        const auto whole = static_cast<int>(place);
        const double fraction = place - whole;
        return PlotPixel(whole + static_cast<int>(fraction >= 0.5) - static_cast<int>(fraction <= -0.5));
    };
    // Many records of 16-bit values take the pixel of each value once, from a table of those met so far. The table
    // holds for the scale and the plot's edges that it was made for, and is cleared of them for others: the channels
    // of a trend, and the trends on a page, often share them.
    constexpr int64_t kTabled = 1024;
    constexpr int kUnknown = std::numeric_limits<int>::min();
    struct TableFor
    {
        bool isSigned = false;
        NumberRange range;
        NumberRange edges;

        bool operator==(const TableFor& other) const
        {
            return isSigned == other.isSigned && range.high == other.range.high && range.low == other.range.low
                   && edges.high == other.edges.high && edges.low == other.edges.low;
        }
    };
    // It is kept by the drawing thread for the next records that it works out.
    thread_local std::vector<int> table;
    thread_local std::vector<uint16_t> met;
    thread_local std::optional<TableFor> tableFor;
    // Channel by channel, so that each loop over the records reads its values in one way.
    for (size_t channel = 0; channel < channels; ++channel) {
        const PixelPlan& plan = plans[channel];
        const CTrendScale::Reading& reading = plan.reading;
        const auto each = [&](auto valueAt) {
            Pixel* pixel = pixels + channel;
            for (int64_t index = 0; index < count; ++index, pixel += channels) {
                const std::span<const uint8_t> record = records.subspan(size_t(index) * recordBytes, recordBytes);
                *pixel = static_cast<Pixel>(pixelOf(MapLinearly(valueAt(record), plan.range, plan.edges).value_or(0)));
            }
        };
        const auto bits = [&](std::span<const uint8_t> record) {
            const uint8_t* bytes = record.data() + reading.offset;
            const uint32_t low = uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8;
            return reading.size == sizeof(uint16_t) ? low : low | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
        };
        const bool isWord = reading.size == sizeof(uint16_t);
        const auto eachWord = [&](auto valueOf) {
            if (count < kTabled) {
                each([&](std::span<const uint8_t> record) { return valueOf(bits(record)); });
                return;
            }
            if (table.empty())
                table.assign(size_t{1} << 16, kUnknown);
            const TableFor wanted{reading.format == NumberFormat::Signed, plan.range, plan.edges};
            if (tableFor != wanted) {
                for (const uint16_t word : met)
                    table[word] = kUnknown;
                met.clear();
                tableFor = wanted;
            }
            // In hand, as nothing in the loop but the table's own entries changes them.
            int* const known = table.data();
            const uint8_t* bytes = records.data() + reading.offset;
            Pixel* pixel = pixels + channel;
            for (int64_t index = 0; index < count; ++index, pixel += channels, bytes += recordBytes) {
                const auto word = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
                int& entry = known[word];
                if (entry == kUnknown) [[unlikely]] {
                    entry = pixelOf(MapLinearly(valueOf(word), plan.range, plan.edges).value_or(0));
                    met.push_back(word);
                }
                *pixel = static_cast<Pixel>(entry);
            }
        };
        if (reading.offset + reading.size > recordBytes || (!isWord && reading.size != sizeof(uint32_t))) {
            each([&](std::span<const uint8_t> record) {
                return NumberAt(record, reading.offset, reading.size, reading.format);
            });
            continue;
        }
        switch (reading.format) {
        case NumberFormat::Signed:
            if (isWord)
                eachWord([](uint32_t word) { return static_cast<double>(static_cast<int16_t>(word)); });
            else
                each([&](std::span<const uint8_t> record) {
                    return static_cast<double>(static_cast<int32_t>(bits(record)));
                });
            break;
        case NumberFormat::Float:
            each([&](std::span<const uint8_t> record) {
                return static_cast<double>(std::bit_cast<float>(bits(record)));
            });
            break;
        case NumberFormat::Hex:
        case NumberFormat::Unsigned:
            if (isWord)
                eachWord([](uint32_t word) { return static_cast<double>(word); });
            else
                each([&](std::span<const uint8_t> record) { return static_cast<double>(bits(record)); });
            break;
        default: each([](std::span<const uint8_t>) { return 0.0; }); break;
        }
    }
}

void CTimeCurve::KeptPixels::Put(size_t index, const int* pixels, size_t count)
{
    if (isNarrow)
        std::transform(pixels, pixels + count, narrow.begin() + std::ptrdiff_t(index),
                       [](int pixel) { return static_cast<int16_t>(pixel); });
    else
        std::copy_n(pixels, count, wide.begin() + std::ptrdiff_t(index));
}

void CTimeCurve::KeptPixels::Get(size_t index, int* pixels, size_t count) const
{
    if (isNarrow)
        std::copy_n(narrow.begin() + std::ptrdiff_t(index), count, pixels);
    else
        std::copy_n(wide.begin() + std::ptrdiff_t(index), count, pixels);
}

const int* CTimeCurve::PixelsOf(const TrendSample& sample, int* unkept)
{
    const size_t channels = m_channels.size();
    int* pixels = unkept;
    if (!pixels) {
        m_pixelsAtHand.resize(channels);
        pixels = m_pixelsAtHand.data();
    }
    if (sample.kept >= 0) {
        const auto kept = static_cast<size_t>(sample.kept);
        if (kept >= m_pixels.places)
            m_pixels.Resize(kept + 1, channels);
        if (m_buffer.IsTaken(sample.kept)) {
            if (m_extremesOf == m_buffer.KeptGeneration() && !m_extremes.Has(sample.kept))
                m_extremes.Set(sample.kept);
            m_pixels.Get(kept * channels, pixels, channels);
            return pixels;
        }
        m_buffer.Take(sample.kept);
    }
    const std::span<const uint8_t> record = m_buffer.RecordOf(sample);
    PlannedPixels(m_plans, record, record.size(), 1, pixels);
    if (sample.kept >= 0) {
        m_pixels.Put(static_cast<size_t>(sample.kept) * channels, pixels, channels);
        Repixeled(sample.kept);
        if (m_extremesOf == m_buffer.KeptGeneration())
            m_extremes.Set(sample.kept);
    }
    return pixels;
}

bool CTimeCurve::GivePixels(CRunContext& run, int64_t start, int64_t records)
{
    const int64_t places = m_buffer.KeptPlaces();
    const auto channels = static_cast<int64_t>(m_channels.size());
    // From the first of them on, the records that aren't kept are read at once.
    bool isRead = false;
    for (int64_t index = 0, place = start; index < records && m_extremes.Missing() > 0;) {
        // On to the next place without pixels, round the ring.
        if (m_extremes.Has(place)) {
            const std::optional<int64_t> missing = m_extremes.NextMissing(place);
            const int64_t next = missing.value_or(places);
            index += next - place;
            place = next == places ? 0 : next;
            continue;
        }
        if (!std::exchange(isRead, true))
            m_buffer.KeepPlaces(place, records - index);
        // The run of them that are kept, up to the end of the ring, whose records lie one after the other.
        int64_t count = 0;
        // A few pages of registers at a time, so that their bytes needn't be held at once.
        constexpr int64_t kRecordsAtOnce = 2048;
        while (index + count < records && place + count < places && count < kRecordsAtOnce
               && !m_extremes.Has(place + count) && m_buffer.IsKept(place + count))
            ++count;
        if (count == 0) {
            const std::optional<TrendSample> sample = m_buffer.KeptSample(run, place);
            if (!sample)
                return false;
            PixelsOf(*sample, nullptr);
            count = 1;
        } else {
            const std::span<const uint8_t> kept = m_buffer.KeptRecord(place, count);
            const auto first = static_cast<size_t>(place * channels);
            if (m_pixels.isNarrow)
                PlannedPixels(m_plans, kept, m_buffer.RecordBytes(), count, m_pixels.narrow.data() + first);
            else
                PlannedPixels(m_plans, kept, m_buffer.RecordBytes(), count, m_pixels.wide.data() + first);
            for (int64_t kept = place; kept < place + count; ++kept) {
                m_buffer.Take(kept);
                Repixeled(kept);
            }
            m_extremes.Set(place, count);
        }
        index += count;
        place = (place + count) % places;
    }
    return true;
}

std::optional<QImage> CTimeCurve::DrawColumns(CRunContext& run, const Rect& plot, const Rect& shown, CCanvas* onto)
{
    const int64_t places = m_buffer.KeptPlaces();
    if (shown.IsEmpty() || !CanBePicture(shown.Size()) || places == 0 || m_channels.empty())
        return {};
    std::vector<int> shownChannels;
    for (int index = 0; index < std::ssize(m_channels); ++index) {
        if (m_channels[index].style != PlotStyle::Line)
            return {};
        if (!m_scales[m_channels[index].scale].IsHidden())
            shownChannels.push_back(index);
    }

    const std::optional<std::vector<CTimeAxis::Column>> columns = m_axis->GatherColumns(run, plot);
    if (!columns || columns->empty())
        return {};
    // From then on, every record whose pixels are worked out gives them to the slots' stretches too.
    KeepPixelsFor(plot);
    const auto channels = static_cast<int64_t>(m_channels.size());
    if (m_pixels.places < static_cast<size_t>(places))
        m_pixels.Resize(static_cast<size_t>(places), static_cast<size_t>(channels));
    m_repixeled.clear();
    if (m_extremesOf != m_buffer.KeptGeneration()) {
        m_stretches.reset();
        m_extremes.Reset(places, static_cast<int>(channels), m_pixels.isNarrow);
        for (int64_t place = 0; place < places; ++place) {
            if (m_buffer.IsTaken(place))
                m_extremes.Set(place);
        }
        m_extremesOf = m_buffer.KeptGeneration();
    }
    const int64_t start = columns->front().place;
    const CTimeAxis::Column& end = columns->back();
    const int64_t records = (end.place - start + places) % places + end.count;
    for (const int64_t place : m_buffer.WrittenPlaces()) {
        if ((place - start + places) % places >= records)
            continue;
        if (const std::optional<TrendSample> sample = m_buffer.KeptSample(run, place))
            PixelsOf(*sample, nullptr);
    }
    if (!GivePixels(run, start, records))
        return {};

    const QPoint offset = shown.TopLeft();
    std::vector<std::vector<DenseColumn>> lines(shownChannels.size());
    for (std::vector<DenseColumn>& line : lines)
        line.reserve(columns->size());
    if (!ColumnStretches(*columns))
        return {};
    const std::vector<LineStretch>& stretches = m_stretches->lines;
    for (size_t index = 0; index < columns->size(); ++index) {
        const CTimeAxis::Column& column = (*columns)[index];
        const int64_t through = column.place + column.count - 1;
        const int64_t last = through < places ? through : through - places;
        for (size_t line = 0; line < shownChannels.size(); ++line) {
            const int channel = shownChannels[line];
            const LineStretch& stretch = stretches[index * size_t(channels) + size_t(channel)];
            DenseColumn& dense = lines[line].emplace_back();
            dense.x = column.x - offset.x();
            if (stretch.top <= stretch.bottom) {
                dense.top = stretch.top - offset.y();
                dense.bottom = stretch.bottom - offset.y();
            }
            dense.first = m_pixels.At(static_cast<size_t>(column.place * channels + channel)) - offset.y();
            dense.last = m_pixels.At(static_cast<size_t>(last * channels + channel)) - offset.y();
        }
    }
    // The pointer is left at the window's last record, as Gather leaves it.
    m_buffer.Read(run, m_buffer.AddressOf((end.place + end.count - 1) % places));

    // Every pixel of the columns is opaque, so on the canvas they are what the picture would put there.
    QImage image = onto ? onto->PixelsOf(shown) : QImage(shown.Size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const auto draw = [&](QPainter& painter) {
        for (size_t line = 0; line < shownChannels.size(); ++line)
            DrawDenseColumns(image, painter, lines[line], m_channels[shownChannels[line]].color);
    };
    // The few lines that the painter draws are clipped where they leave the picture, and how a line far beyond it
    // is clipped depends on the picture the painter draws on: on the canvas's own painter, moved to the shown part,
    // a line that leaves the plot gains pixels that a picture of the shown part alone doesn't show. So they are
    // drawn on that picture, lying on the canvas or not.
    if (!onto)
        image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setClipRect(image.rect());
        draw(painter);
    }
    return onto ? QImage() : image;
}

bool CTimeCurve::ColumnStretches(std::span<const CTimeAxis::Column> columns)
{
    const int64_t places = m_buffer.KeptPlaces();
    const auto channels = static_cast<int64_t>(m_channels.size());
    const std::optional<Stretches>& last = m_stretches;

    // The same columns, each moved on round the ring by the same number of places, as when records came at the head
    // of a window that follows it.
    int64_t shift = -1;
    if (last && last->columns.size() == columns.size() && !columns.empty()) {
        shift = (columns.front().place - last->columns.front().place + places) % places;
        for (size_t index = 0; index < columns.size() && shift >= 0; ++index) {
            const CTimeAxis::Column& was = last->columns[index];
            const CTimeAxis::Column& is = columns[index];
            const int64_t moved = was.place + shift;
            if (was.x != is.x || was.count != is.count || (moved < places ? moved : moved - places) != is.place)
                shift = -1;
        }
    }
    // A column is worked out again from the slots' stretches when a place whose pixels changed ends or begins one of
    // its pairs of the last pass.
    m_afresh.assign(columns.size(), shift < 0);
    if (shift >= 0) {
        m_columnStarts.resize(columns.size());
        int64_t records = 0;
        for (size_t index = 0; index < columns.size(); ++index) {
            m_columnStarts[index] = records;
            records += columns[index].count;
        }
        const int64_t lastStart = last->columns.front().place;
        const auto changes = [&](int64_t pair) {
            const int64_t offset = (pair - lastStart + places) % places;
            if (offset >= records)
                return;
            const auto after = std::ranges::upper_bound(m_columnStarts, offset);
            const auto index = static_cast<size_t>(after - m_columnStarts.begin()) - 1;
            if (offset < m_columnStarts[index] + columns[index].count - 1)
                m_afresh[index] = 1;
        };
        for (const std::vector<int64_t>* changed : {&std::as_const(m_repixeled), &m_buffer.WrittenPlaces()}) {
            for (const int64_t place : *changed) {
                changes(place == 0 ? places - 1 : place - 1);
                changes(place);
            }
        }
    }
    // Each column's stretches take the place of its last ones.
    if (!m_stretches)
        m_stretches.emplace();
    Stretches& now = *m_stretches;
    if (shift < 0)
        now.lines.assign(columns.size() * size_t(channels), {});
    std::vector<CSlotExtremes::Stretch> over(static_cast<size_t>(channels));
    for (size_t index = 0; index < columns.size(); ++index) {
        const CTimeAxis::Column& column = columns[index];
        LineStretch* lines = now.lines.data() + index * size_t(channels);
        if (!m_afresh[index] && column.count >= 2 && shift < column.count - 1) {
            const int64_t was = now.columns[index].place;
            if (m_pixels.isNarrow)
                MovedStretches(m_pixels.narrow.data(), column, was, shift, lines);
            else
                MovedStretches(m_pixels.wide.data(), column, was, shift, lines);
            continue;
        }
        if (!(m_pixels.isNarrow ? m_extremes.Over(m_pixels.narrow, column.place, column.count, over)
                                : m_extremes.Over(m_pixels.wide, column.place, column.count, over))) {
            m_stretches.reset();
            return false;
        }
        // Which pairs give the edges isn't known from the slots' stretches.
        for (int64_t channel = 0; channel < channels; ++channel)
            lines[channel] = {.top = over[size_t(channel)].top, .bottom = over[size_t(channel)].bottom};
    }
    now.columns.assign(columns.begin(), columns.end());
    return true;
}

template <class Pixel>
void CTimeCurve::MovedStretches(const Pixel* pixels, const CTimeAxis::Column& column, int64_t was, int64_t shift,
                                LineStretch* lines) const
{
    const int64_t places = m_buffer.KeptPlaces();
    const auto channels = static_cast<int64_t>(m_channels.size());
    const auto next = [&](int64_t place) { return place + 1 == places ? 0 : place + 1; };
    // A ring whose places don't fit a stretch leaves its pairs unknown.
    const bool followsPairs = places <= std::numeric_limits<int32_t>::max();
    const auto add = [&](LineStretch& line, int64_t pair, int64_t channel) {
        const int a = pixels[pair * channels + channel];
        const int b = pixels[next(pair) * channels + channel];
        if (a == b)
            return;
        // The latest pair that reaches an edge gives it, so that the pairs that leave first seldom do.
        if (const int top = std::min(a, b + 1); top <= line.top) {
            line.top = top;
            line.topPair = followsPairs ? static_cast<int32_t>(pair) : -1;
        }
        if (const int bottom = std::max(a, b - 1); bottom >= line.bottom) {
            line.bottom = bottom;
            line.bottomPair = followsPairs ? static_cast<int32_t>(pair) : -1;
        }
    };
    // Places round the ring without a division, which would cost more than the rest of a line's work.
    const auto leaves = [&](int32_t pair) {
        return pair >= 0 && (pair >= was ? pair - was : pair - was + places) < shift;
    };
    const int64_t cameAt = was + column.count - 1;
    const int64_t came = cameAt < places ? cameAt : cameAt - places;
    for (int64_t channel = 0; channel < channels; ++channel) {
        LineStretch& line = lines[channel];
        bool isLost = leaves(line.topPair) || leaves(line.bottomPair);
        // An edge whose pair isn't known is lost where a pair that left reaches it, unless the one pair that came
        // reaches it too.
        for (int64_t pair = was, left = 0; left < shift && !isLost && (line.topPair < 0 || line.bottomPair < 0);
             ++left, pair = next(pair)) {
            const int a = pixels[pair * channels + channel];
            const int b = pixels[next(pair) * channels + channel];
            if (a == b)
                continue;
            const bool reachesTop = line.topPair < 0 && std::min(a, b + 1) <= line.top;
            const bool reachesBottom = line.bottomPair < 0 && std::max(a, b - 1) >= line.bottom;
            if (!reachesTop && !reachesBottom)
                continue;
            const int c = shift == 1 ? pixels[came * channels + channel] : 0;
            const int d = shift == 1 ? pixels[next(came) * channels + channel] : 0;
            isLost = shift != 1 || c == d || (reachesTop && std::min(c, d + 1) > line.top)
                     || (reachesBottom && std::max(c, d - 1) < line.bottom);
        }
        if (isLost) {
            line = {};
            for (int64_t pair = column.place, left = column.count - 1; left > 0; --left, pair = next(pair))
                add(line, pair, channel);
            continue;
        }
        for (int64_t pair = came, left = shift; left > 0; --left, pair = next(pair))
            add(line, pair, channel);
    }
}

} // namespace kestrum
