// Every text the page itself shows (bar, notices, heading, help), in Russian,
// the page's own language. As with the program's texts, the Russian form is
// the text's key in the message catalogues (po/*.po, which tools/update-pot.sh
// fills from this file too), so a translation is added in a PO file alone.
// In a label, the letter in [ ] is the one its Alt key names; %s and %d stand
// for what the page puts in.
window.graphroutePageTexts = {
  // The language's own name in itself, which the language switch shows.
  name: "Русский",
  // The window's title.
  title: "graphroute: поиск маршрута в графе",
  // The heading line above the bar: what the program is.
  heading: "graphroute ищет маршрут между двумя вершинами графа обходом в глубину: введите граф или откройте файл графа.",
  // The link to the program's source.
  source: "Исходный код",
  // The bar's buttons and switches.
  open: "[О]ткрыть файл графа",
  walk: "Показывать обход",
  save: "[С]охранить картинку",
  help: "Справка (?)",
  keys: "Экранные клавиши",
  copyLink: "[К]опировать ссылку",
  saveGraph: "Сохранить [г]раф",
  // The on-screen space bar.
  space: "Пробел",
  // The link to the graph is on the clipboard: then the link itself.
  linkCopied: "Ссылка на граф скопирована: %s",
  // The browser would not put the link on the clipboard: the link, to copy by hand.
  linkShown: "Ссылка на граф: %s",
  // What the bar calls a graph that came in the page's address.
  linkName: "граф из ссылки",
  // The address holds a graph that cannot be unpacked.
  linkUnread: "Граф из ссылки не прочитан: ссылка повреждена.",
  // The notices at the program's end: how it ended, then what restarts it.
  again: "Нажмите любую клавишу, чтобы начать заново.",
  drop: "Отпустите файл графа, чтобы открыть его",
  endedEsc: "Программа завершена клавишей Esc (код выхода 0).",
  endedGraphics: "Программа завершена: графический экран не открылся (код выхода 1).",
  endedNotStarted: "Программа не запущена (код выхода 2).",
  endedBreak: "Программа прервана: Ctrl+Break (код выхода 255).",
  // The program stopped with another exit code, the number.
  stopped: "Программа остановлена с кодом выхода %d.",
  // The page was opened as a file: browsers then refuse it its own files.
  served: "Эту страницу нужно открывать с веб-сервера, а не как файл: браузер не даёт ей загрузить её собственные файлы. В папке программы выполните make web-serve и откройте http://127.0.0.1:8000/.",
  // A file of the page could not be fetched: its name; the button below tries again.
  fetchFailed: "Не удалось загрузить %s: нет связи с сервером страницы.",
  retry: "Повторить",
  retryKey: "Нажмите любую клавишу или кнопку «Повторить», чтобы попробовать снова.",
  // The browser could not take the graph file in: the file's name.
  fileUnread: "Файл %s не прочитан браузером.",
  // The help panel: its title, then a line each.
  helpTitle: "Как пользоваться",
  helpKeys: "Клавиши: цифры и Enter вводят числа, Backspace стирает символ, Esc стирает строку, а на заставке завершает программу; Ctrl+\\ прерывает её (Ctrl+Break).",
  helpFile: "Файл графа открывается кнопкой «Открыть файл графа» (Alt+O) или перетаскиванием на страницу; он остаётся в браузере и никуда не отправляется.",
  helpFormats: "Форматы: собственный формат graphroute (число вершин, затем соседи каждой вершины, каждый перечень до нуля), Graphviz DOT и список рёбер (две вершины в строке).",
  helpWalk: "«Показывать обход» (Alt+W) проигрывает поиск по шагам перед картинкой маршрута, шаг под терминалом: пробел — пауза, → или n — шаг вперёд, ← или p — шаг назад, Home и End — первый и последний кадр.",
  helpBar: "Alt+S сохраняет картинку, Alt+L меняет язык, ? открывает и закрывает эту справку.",
  helpLink: "«Копировать ссылку» (Alt+K) даёт ссылку на открытый файл или на последний введённый граф: она откроет тот же граф на другом компьютере. «Сохранить граф» (Alt+G) скачивает последний введённый граф файлом.",
  helpTouch: "«Экранные клавиши» показывают под терминалом Esc, Enter, Backspace, цифры, пробел и стрелки; на сенсорном экране они видны сразу.",
  helpClose: "Закрыть",
};
